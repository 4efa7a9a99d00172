// Writes the pinyin readings of the Han characters in the catalogue's
// captions and group box captions as a C++ table the search compiles in,
// taken from the Unicode Han database (Debian's unicode-data). Every reading
// a character has is kept, from all the database's Mandarin fields, so that
// the one right in its word is among them. Fails when a caption holds a Han
// character the database gives no reading for, and stops with the file and
// line of anything in the database that is not a well-formed record.
//
//   quillo-han-readings <Unihan_Readings.txt or .txt.bz2> <output .cpp>
#include "catalogue/catalogue.h"

#include <bzlib.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

std::vector<char32_t> codePoints(std::string_view utf8)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

bool isIdeograph(char32_t c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)
           || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// The letter a toned pinyin letter is typed with; ü is typed as v.
// Returns 0 for a character that is no part of a reading.
char typedLetter(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z')   ? static_cast<char>(c)
               : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a')
                                        : 0;
    static const std::map<char32_t, char> toned{
        {U'ā', 'a'}, {U'á', 'a'}, {U'ǎ', 'a'}, {U'à', 'a'}, {U'ē', 'e'}, {U'é', 'e'}, {U'ě', 'e'},
        {U'è', 'e'}, {U'ê', 'e'}, {U'ế', 'e'}, {U'ề', 'e'}, {U'ī', 'i'}, {U'í', 'i'}, {U'ǐ', 'i'},
        {U'ì', 'i'}, {U'ō', 'o'}, {U'ó', 'o'}, {U'ǒ', 'o'}, {U'ò', 'o'}, {U'ū', 'u'}, {U'ú', 'u'},
        {U'ǔ', 'u'}, {U'ù', 'u'}, {U'ü', 'v'}, {U'ǖ', 'v'}, {U'ǘ', 'v'}, {U'ǚ', 'v'}, {U'ǜ', 'v'},
        {U'ń', 'n'}, {U'ň', 'n'}, {U'ǹ', 'n'}, {U'ḿ', 'm'},
    };
    const auto found = toned.find(c);
    return found == toned.end() ? 0 : found->second;
}

// "20811.060:háng,xìng" and "xíng(2943)" alike: the toned syllables.
void addReadings(std::string_view value, std::set<std::string> &readings)
{
    std::istringstream words{std::string(value)};
    std::string word;
    while (words >> word) {
        if (const auto colon = word.find(':'); colon != std::string::npos)
            word.erase(0, colon + 1);
        if (const auto count = word.find('('); count != std::string::npos)
            word.erase(count);
        std::string syllable;
        const auto add = [&] {
            if (syllable.empty())
                return;
            readings.insert(syllable);
            // Many type ü as u where nothing else could be meant (lü, nü).
            if (syllable.find('v') != std::string::npos) {
                std::string plain = syllable;
                for (char &c : plain)
                    c = c == 'v' ? 'u' : c;
                readings.insert(plain);
            }
            syllable.clear();
        };
        for (const char32_t c : codePoints(word)) {
            if (c == ',') {
                add();
            } else if (c >= 0x300 && c <= 0x36F) {
                // a combining tone mark
            } else if (const char letter = typedLetter(c)) {
                syllable += letter;
            } else {
                std::fprintf(stderr, "quillo-han-readings: U+%04X in the reading \"%s\"\n",
                             static_cast<unsigned>(c), word.c_str());
            }
        }
        add();
    }
}

bool readAll(const char *path, std::string &out)
{
    const std::string_view name(path);
    if (!name.ends_with(".bz2")) {
        std::ifstream in(path, std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(in), {});
        return in.good() || in.eof();
    }
    std::FILE *const file = std::fopen(path, "rb");
    if (!file)
        return false;
    int error = BZ_OK;
    BZFILE *const bz = BZ2_bzReadOpen(&error, file, 0, 0, nullptr, 0);
    char buffer[1 << 16];
    while (error == BZ_OK) {
        const int got = BZ2_bzRead(&error, bz, buffer, sizeof buffer);
        if (error == BZ_OK || error == BZ_STREAM_END)
            out.append(buffer, static_cast<std::size_t>(got));
    }
    BZ2_bzReadClose(nullptr, bz);
    std::fclose(file);
    return error == BZ_STREAM_END;
}

struct Record {
    char32_t character;
    std::string_view field;
    std::string_view value;
};

// "U+884C<tab>kXHC1983<tab>0442.080:háng 0443.050:hàng", or what is wrong
// with the line.
std::variant<Record, std::string> parseRecord(std::string_view line)
{
    if (!line.starts_with("U+"))
        return std::string("not a record: it does not start with U+");
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos)
        return std::string("no field name after the code point");
    const auto tab2 = line.find('\t', tab + 1);
    if (tab2 == std::string_view::npos)
        return std::string("no value after the field name");
    const std::string_view digits = line.substr(2, tab - 2);
    unsigned long point = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), point, 16);
    if (digits.empty() || error == std::errc::invalid_argument
        || end != digits.data() + digits.size())
        return "bad code point \"U+" + std::string(digits) + "\"";
    if (error == std::errc::result_out_of_range || point > 0x10FFFF)
        return "code point U+" + std::string(digits) + " is beyond U+10FFFF";
    const std::string_view field = line.substr(tab + 1, tab2 - tab - 1);
    if (field.empty())
        return std::string("empty field name");
    const std::string_view value = line.substr(tab2 + 1);
    if (value.empty())
        return "no value for " + std::string(field);
    return Record{static_cast<char32_t>(point), field, value};
}

std::string utf8(char32_t c)
{
    std::string out;
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillo-han-readings <Unihan_Readings.txt[.bz2]> <out.cpp>\n");
        return 2;
    }

    std::map<char32_t, std::set<std::string>> wanted;
    const auto want = [&](std::string_view caption) {
        for (const char32_t c : codePoints(caption)) {
            if (c >= 0x80)
                wanted[c];
        }
    };
    for (const quillo::GroupBox &group : quillo::catalogueGroups())
        want(group.caption);
    for (const quillo::SnippetEntry &entry : quillo::catalogueEntries())
        want(entry.caption);

    std::string database;
    if (!readAll(argv[1], database)) {
        std::fprintf(stderr,
                     "quillo-han-readings: %s: cannot read it, or its bzip2 data is "
                     "damaged or cut short\n",
                     argv[1]);
        return 1;
    }
    std::istringstream lines(database);
    std::string line;
    int lineNumber = 0;
    int records = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.empty() || line.starts_with('#'))
            continue;
        const auto record = parseRecord(line);
        if (const auto *const error = std::get_if<std::string>(&record)) {
            std::fprintf(stderr, "quillo-han-readings: %s:%d: %s\n", argv[1], lineNumber,
                         error->c_str());
            return 1;
        }
        ++records;
        const Record &fields = std::get<Record>(record);
        const auto found = wanted.find(fields.character);
        if (found == wanted.end())
            continue;
        if (fields.field == "kMandarin" || fields.field == "kHanyuPinyin"
            || fields.field == "kHanyuPinlu" || fields.field == "kXHC1983"
            || fields.field == "kTGHZ2013")
            addReadings(fields.value, found->second);
    }
    if (records == 0) {
        std::fprintf(stderr, "quillo-han-readings: %s: holds no reading records\n", argv[1]);
        return 1;
    }

    std::ostringstream out;
    out << "// Generated by quillo-han-readings from the Unicode Han database; do not edit.\n"
           "#include \"catalogue/han_readings.h\"\n\n"
           "#include <array>\n\n"
           "namespace quillo {\n\nnamespace {\n\n"
           "constexpr std::array kTable{\n";
    bool complete = true;
    for (const auto &[character, readings] : wanted) {
        if (readings.empty()) {
            if (isIdeograph(character)) {
                std::fprintf(stderr, "quillo-han-readings: no reading for %s (U+%04X)\n",
                             utf8(character).c_str(), static_cast<unsigned>(character));
                complete = false;
            }
            continue;
        }
        std::string joined;
        for (const std::string &reading : readings)
            joined += (joined.empty() ? "" : " ") + reading;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(character));
        out << "    HanReadings{" << code << ", \"" << joined << "\"}, // " << utf8(character)
            << "\n";
    }
    out << "};\n\n} // namespace\n\n"
           "std::span<const HanReadings> hanReadingsTable()\n{\n    return kTable;\n}\n\n"
           "} // namespace quillo\n";
    if (!complete)
        return 1;

    // Written only when it changes, so nothing recompiles for nothing.
    std::string before;
    readAll(argv[2], before);
    if (before != out.str()) {
        std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file) {
            std::fprintf(stderr, "quillo-han-readings: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
