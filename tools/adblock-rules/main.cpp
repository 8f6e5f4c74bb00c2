// Converts EasyList-style filter lists into the browser's shipped content-blocking list.
//
//     vimek-adblock-rules OUTPUT.json NOTICE.txt LIST.txt...
//
// Writes the engine's JSON rules to OUTPUT.json and the lists' licence notice to NOTICE.txt.
#include "app/FilterListConverter.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Reads the whole file unchanged, byte for byte. It returns false only when the file cannot be
// opened, leaving the output string as it was; an empty file counts as read and gives an empty
// string.
bool readFile(const char* path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Replaces whatever the file held. If it cannot be opened, the stream is already in a failed
// state, so the write does nothing and the result is false.
bool writeFile(const char* path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: " << argv[0] << " OUTPUT.json NOTICE.txt LIST.txt...\n";
        return 2;
    }
    vimek::FilterListConverter converter;
    // The lists start at the third argument, and all of them feed the same converter. One
    // unreadable list ends the run before anything is written, so the output never covers only
    // part of the lists.
    for (int i = 3; i < argc; ++i) {
        std::string text;
        if (!readFile(argv[i], text)) {
            std::cerr << argv[0] << ": cannot read " << argv[i] << "\n";
            return 1;
        }
        converter.addList(text);
    }
    // Exceptions alone do not count as a result. Stopping here keeps an earlier output from being
    // replaced by a list that blocks nothing.
    if (converter.blockCount() == 0) {
        std::cerr << argv[0] << ": no usable rules in the given lists\n";
        return 1;
    }

    std::string notice =
        "The content-blocking rules in adblock.json are converted from the filter lists\n"
        "below, as packaged by Debian in webext-ublock-origin-firefox. Only their\n"
        "domain-anchored network rules are used.\n"
        "\n"
        "Copyright (C) The EasyList authors (https://easylist.to/).\n"
        "The lists are dual licensed under the GNU General Public License, version 3 or\n"
        "later, and the Creative Commons Attribution-ShareAlike 3.0 Unported licence or\n"
        "later (https://easylist.to/pages/licence.html); the converted rules are\n"
        "distributed under the same terms.\n"
        "\n";
    for (const auto& line : converter.headerLines())
        notice += line + "\n";

    // The notice is attempted only after the rules were written, because the second call is
    // skipped when the first one fails.
    if (!writeFile(argv[1], converter.rules().dump()) || !writeFile(argv[2], notice)) {
        std::cerr << argv[0] << ": cannot write the output\n";
        return 1;
    }
    std::cout << "adblock rules: " << converter.blockCount() << " blocks, " << converter.exceptionCount() << " exceptions\n";
    return 0;
}
