// Every option the program takes, in one table: ours first, in the order
// --help shows them, then Qt's. Ours read the same with one dash or two, as
// Qt's single-dash words (-platform) do. Qt's own rows have no help:
// QApplication reads them when the window starts; they are here so that they
// pass, and so that a misspelt one finds them. Messages, the help and the
// manual pages' test all name options from here.
#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace quillo {

// The language the command line answers in (the window's texts are Chinese
// whatever the locale).
enum class Language { English, Chinese };

enum class Option {
    Help,
    Version,
    List,
    Json,
    Print,
    Search,
    NoUpdateCheck,
    Open,
    Copy,
    Find,
    SearchProvider,
    Platform,
    Display,
    OtherQt,
};

struct OptionRow {
    Option option;
    const char *name;
    const char *shortName = nullptr; // one letter, or none
    const char *valueName = nullptr; // none: a switch
    // The help in English and in Chinese; none: one of Qt's.
    const char *help = nullptr;
    const char *chineseHelp = nullptr;
};

// clang-format off
inline constexpr OptionRow kOptions[] = {
    {Option::Help, "help", "h", nullptr, "Show this help.", "显示这份帮助。"},
    {Option::Version, "version", "v", nullptr, "Show the version.", "显示版本。"},
    {Option::List, "list", nullptr, nullptr,
     "List every entry, one a line: number, page, group box, caption, separated by tabs.",
     "列出全部条目，一行一个：编号、页、分组、标题，以制表符分隔。"},
    {Option::Json, "json", nullptr, nullptr,
     "With --list or --search: print a JSON array, with each entry's code.",
     "与 --list 或 --search 同用：输出 JSON 数组，含每个条目的代码。"},
    {Option::Print, "print", nullptr, "N",
     "Print entry N's code (%1 to %2) in UTF-8, as a click puts it in the code box; N may also "
     "be the entry's caption.",
     "输出第 N 个条目（%1 到 %2）的代码，UTF-8，与点击后代码框里的一样；N 也可以是条目的标题。"},
    {Option::Search, "search", nullptr, "QUERY",
     "Print the entries that the window's search (Ctrl+F) finds for QUERY, best first, one a "
     "line as --list prints them.",
     "输出窗口的搜索（Ctrl+F）按 QUERY 找到的条目，顺序相同，每行一个，格式与 --list 相同。"},
    {Option::NoUpdateCheck, "no-update-check", nullptr, nullptr,
     "Open the window without checking for a new version at start-up: no network, no update "
     "notice.",
     "打开窗口，但启动时不检查新版本：不联网，也不显示更新提示。"},
    {Option::Open, "open", nullptr, "N",
     "Open the window with entry N picked (N may also be its caption); a window of this "
     "session already open picks it and comes forward instead.",
     "打开窗口并选中第 N 个条目（N 也可以是标题）；本会话已有窗口时，由那个窗口选中并来到前面。"},
    {Option::Copy, "copy", nullptr, nullptr, "With --open: copy the entry's code too.",
     "与 --open 同用：同时把该条目的代码复制到剪贴板。"},
    {Option::Find, "find", nullptr, "TERMS",
     "Open the window with its search (Ctrl+F) filled in with TERMS.",
     "打开窗口的搜索（Ctrl+F），并填入 TERMS。"},
    {Option::SearchProvider, "search-provider", nullptr, nullptr,
     "Answer GNOME Shell's overview and KRunner on the session bus, without a window; started "
     "by D-Bus.",
     "不开窗口，在会话总线上为 GNOME 概览和 KRunner 提供搜索；由 D-Bus 启动。"},

    {Option::Platform, "platform", nullptr, "value"},
    {Option::OtherQt, "platformpluginpath", nullptr, "value"},
    {Option::OtherQt, "platformtheme", nullptr, "value"},
    {Option::OtherQt, "plugin", nullptr, "value"},
    {Option::OtherQt, "qwindowgeometry", nullptr, "value"},
    {Option::OtherQt, "geometry", nullptr, "value"},
    {Option::OtherQt, "qwindowicon", nullptr, "value"},
    {Option::OtherQt, "icon", nullptr, "value"},
    {Option::OtherQt, "qwindowtitle", nullptr, "value"},
    {Option::OtherQt, "title", nullptr, "value"},
    {Option::OtherQt, "session", nullptr, "value"},
    {Option::OtherQt, "style", nullptr, "value"},
    {Option::OtherQt, "stylesheet", nullptr, "value"},
    {Option::OtherQt, "qmljsdebugger", nullptr, "value"},
    {Option::Display, "display", nullptr, "value"},
    {Option::OtherQt, "name", nullptr, "value"},
    {Option::OtherQt, "visual", nullptr, "value"},
    {Option::OtherQt, "reverse"},
    {Option::OtherQt, "testability"},
    {Option::OtherQt, "widgetcount"},
    {Option::OtherQt, "dograb"},
    {Option::OtherQt, "nograb"},
};
// clang-format on

// Ours have help; Qt's are taken but not advertised.
constexpr bool isOurs(const OptionRow &row)
{
    return row.help != nullptr;
}

const OptionRow &rowOf(Option option);

// The bare name, "list".
QString nameOf(Option option);

// As the user writes it, "--list".
QString spelled(Option option);

// Ours as the user writes them, for the nearest choice and the list of all;
// then every one, Qt's with their one dash.
QStringList ourOptionsSpelled();
QStringList everyOptionSpelled();

// Whether `name` (no dashes) is one of our switches, long or short.
bool isOurSwitch(const QString &name);

// Every row, as QCommandLineParser reads it, the help in `language`.
void describe(QCommandLineParser &parser, Language language);

} // namespace quillo
