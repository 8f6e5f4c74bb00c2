#pragma once

// The pages of the history benchmarks: 100,000 realistic history entries written to a
// history file and, as "title<TAB>address" lines, to a file for `fzf --filter`, and the
// keystrokes of a typed phrase. Shared by the history and the palette benchmarks, so both
// measure against the same data.

#include "library/History.h"
#include "platform/Files.h"
#include "platform/ManualTimeSource.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vimek::bench {

namespace fs = std::filesystem;

inline constexpr size_t entryCount = 100000;

// What a user types, one keystroke at a time.
inline const std::vector<std::string>& keystrokes()
{
    static const std::vector<std::string> queries = [] {
        std::vector<std::string> all;
        const std::string typed = "github pull requests";
        for (size_t i = 1; i <= typed.size(); ++i) {
            if (typed[i - 1] != ' ')
                all.push_back(typed.substr(0, i));
        }
        return all;
    }();
    return queries;
}

struct Fixture {
    fs::path folder;
    fs::path historyFile;
    fs::path linesFile;
    ManualTimeSource time{Date{800000000}};

    Fixture()
    {
        std::string pattern = (fs::temp_directory_path() / "vimek-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        historyFile = folder / "history.json";
        linesFile = folder / "lines.txt";
        write();
    }
    ~Fixture()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Realistic pages: many sites, paths and titles made of common words, a few accented.
    void write()
    {
        const char* hosts[] = {"github.com", "www.wikipedia.org", "news.ycombinator.com", "docs.python.org",
                               "stackoverflow.com", "www.youtube.com", "mail.example.com", "developer.mozilla.org",
                               "www.reddit.com", "crates.io", "en.cppreference.com", "www.bbc.co.uk"};
        const char* words[] = {"pull", "request", "issue", "release", "guide", "reference", "video", "news",
                               "comments", "settings", "profile", "search", "café", "résumé", "naïve", "über",
                               "documentation", "tutorial", "error", "build", "requests", "merge", "branch",
                               "review", "question", "answer", "weather", "football", "recipe", "travel"};
        std::mt19937 rng(7);
        auto pick = [&](auto& list) { return std::string(list[rng() % std::size(list)]); };
        json::Json document = json::Json::object();
        std::string lines;
        for (size_t i = 0; i < entryCount; ++i) {
            std::string url = "https://" + pick(hosts) + "/" + pick(words) + "/" + pick(words) + "-" +
                              std::to_string(i) + "?ref=" + std::to_string(rng() % 1000);
            std::string title = pick(words) + " " + pick(words) + " " + pick(words) + " – " + pick(hosts);
            title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
            double last = time.now().seconds - static_cast<double>(rng() % (86400 * 365));
            document[url] = {{"url", url}, {"title", title}, {"visits", 1 + rng() % 40}, {"last", last}};
            lines += title + "\t" + url + "\n";
        }
        (void)files::writeAtomically(historyFile, document.dump());
        (void)files::writeAtomically(linesFile, lines);
    }
};

inline Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

inline std::unique_ptr<History> load()
{
    auto history = std::make_unique<History>(fixture().historyFile, fixture().time, nullptr);
    history->finishLoading();
    return history;
}

inline bool haveFzf()
{
    return std::system("command -v fzf >/dev/null 2>&1") == 0;
}

// One `fzf --filter` run over the lines of `lines` (the history's by default), start to
// finish, in seconds.
inline double fzfSearch(const std::string& query, const std::filesystem::path& candidates = {})
{
    std::string file = candidates.empty() ? fixture().linesFile.string() : candidates.string();
    std::string command = "fzf --filter='" + query + "' < '" + file + "' 2>/dev/null";
    auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return 0;
    char buffer[65536];
    size_t lines = 0;
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        for (size_t i = 0; i < n; ++i)
            lines += buffer[i] == '\n';
    }
    pclose(pipe);
    benchmark::DoNotOptimize(lines);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The mean of one `fzf --filter` run per keystroke over `candidates` (the history's lines
// by default), measured once per file; 0 without fzf.
inline double meanFzfKeystroke(const std::filesystem::path& candidates = {})
{
    static std::map<std::filesystem::path, double> means;
    if (auto known = means.find(candidates); known != means.end())
        return known->second;
    double mean = 0;
    if (haveFzf()) {
        for (const auto& query : keystrokes())
            mean += fzfSearch(query, candidates);
        mean /= static_cast<double>(keystrokes().size());
    }
    means[candidates] = mean;
    return mean;
}

} // namespace vimek::bench
