// What several test suites need: the forms a snippet text is measured in
// (as the code box holds it, UTF-8 with "\n"; as the catalogue was written,
// GBK with CR LF), reaching a catalogue entry's widgets, checking a control
// of a window layout, and a guard for tests that run an event loop.
#pragma once

#include "catalogue/catalogue.h"

#include <QFileDevice>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class QGroupBox;
class QRadioButton;
class QRect;
class QString;
class QWidget;

namespace quillo::test {

// Snippet texts

std::string withCrLf(std::string_view text);
std::string gbkCrLf(std::string_view utf8);

// The lines of a text; a final line end starts no further line.
std::vector<std::string> linesOf(std::string_view text);
// Entry N's lines.
std::vector<std::string> linesOf(int entry);

// The blanks and tabs a line starts with.
std::string indentOf(std::string_view line);
bool isBlank(std::string_view line);
bool isAscii(std::string_view text);

// How often one character (one byte, or a lead and a trail byte) stands in
// GBK text. Steps character by character, so a trail byte and the next lead
// byte never pair up.
int countGbkCharacter(std::string_view gbk, std::string_view character);

// Full-width punctuation in GBK, and the ASCII look-alike it must not be.
inline constexpr std::string_view kGbkOpenParenthesis = "\xA3\xA8";  // （
inline constexpr std::string_view kGbkCloseParenthesis = "\xA3\xA9"; // ）
inline constexpr std::string_view kGbkComma = "\xA3\xAC";            // ，
inline constexpr std::string_view kGbkColon = "\xA3\xBA";            // ：
inline constexpr std::string_view kGbkEnumerationComma = "\xA1\xA2"; // 、
inline constexpr std::string_view kGbkRightDoubleQuote = "\xA1\xB1"; // ”
inline constexpr std::string_view kAsciiDoubleQuote = "\"";

// A banner comment: this line, a title line, then kBannerBottom.
inline const std::string kBannerTop = "/" + std::string(70, '*');
inline const std::string kBannerBottom = std::string(70, '*') + "/";

// The group box with this caption, or nullptr.
const GroupBox *groupCaptioned(std::string_view caption);

// Widgets

// Entry N's radio button and group box N, or nullptr, under any window that
// holds the catalogue.
QRadioButton *entryButton(const QWidget &window, int number);
QGroupBox *groupBox(const QWidget &window, int number);

// A table of a window's controls: each row names a control, its class, its
// parent's name (empty for the window itself) and its place in the window's
// coordinates, frame included. verifyControlRow() checks the current row.
void addControlColumns();
void addControlRow(const char *name, const char *className, const char *parentName,
                   const QRect &onWindow);
void verifyControlRow(const QWidget &window);

// A temporary tree in `base` for finding files from a program's folder:
// bin/ holds the program.
struct ProgramFolderTree {
    explicit ProgramFolderTree(const QString &base);
    // Empty files at these places, their folders made as needed; false when
    // one cannot be written.
    bool plant(const std::vector<std::filesystem::path> &places,
               QFileDevice::Permissions permissions) const;

    QTemporaryDir root;
    const std::filesystem::path top;
    const std::filesystem::path bin;
};

// Guards the test, not the program: an event loop still running when the
// time is up is ended with code 99, so a loop that never ends fails the test
// instead of hanging it.
class LoopGuard
{
public:
    explicit LoopGuard(std::chrono::milliseconds limit = std::chrono::seconds(5));

private:
    QTimer m_timer;
};

} // namespace quillo::test
