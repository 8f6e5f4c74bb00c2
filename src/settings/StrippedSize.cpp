/*
 * Works out how large an ELF file would be without its debug and symbol sections, leaving the file
 * unchanged. The header locates the section table, which locates the section names, so each is
 * checked before the next is read. An unreadable size gives 0; a file that fails a later check
 * counts at its whole size.
 */
#include "settings/StrippedSize.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace vimek::about {

namespace {

// Whether strip takes the section away.
bool stripped(const std::string& name)
{
    // The last two must match in full, so ".shstrtab" and ".dynsym" still count.
    return name.starts_with(".debug") || name.starts_with(".zdebug") || name == ".symtab" || name == ".strtab";
}

} // namespace

std::uintmax_t strippedSize(const std::filesystem::path& file)
{
    std::error_code error;
    const std::uintmax_t whole = std::filesystem::file_size(file, error);
    if (error)
        return 0;
    std::ifstream in(file, std::ios::binary);
    Elf64_Ehdr header {};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0
        || header.e_shstrndx >= header.e_shnum || header.e_shoff >= whole)
        return whole;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    in.seekg(std::streamoff(header.e_shoff));
    if (!in.read(reinterpret_cast<char*>(sections.data()), std::streamsize(sections.size() * sizeof(Elf64_Shdr))))
        return whole;
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    // Subtracting after the offset check avoids the wrap-around that adding offset and size could
    // cause.
    if (names.sh_offset >= whole || names.sh_size > whole - names.sh_offset)
        return whole;
    std::string table(names.sh_size, '\0');
    in.seekg(std::streamoff(names.sh_offset));
    if (!in.read(table.data(), std::streamsize(table.size())))
        return whole;
    std::uintmax_t removed = 0;
    for (const auto& section : sections) {
        // SHT_NOBITS sections such as .bss occupy no file space, so their size must not be
        // subtracted.
        if (section.sh_type == SHT_NOBITS || section.sh_name >= table.size())
            continue;
        if (stripped(table.c_str() + section.sh_name))
            removed += section.sh_size;
    }
    // The section headers of what is removed go too; a damaged table removes nothing.
    return removed < whole ? whole - removed : whole;
}

} // namespace vimek::about
