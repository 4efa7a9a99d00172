/*
 * Builds QCommandLineOptions from the kOptions table and derives every option name and spelling
 * from it. rowOf() finds the row for an Option; the spelling functions use isOurs() to choose two
 * dashes for ours and one for Qt's. describe() puts the parser in single-dash-word mode and adds
 * every row, with the help in the chosen language.
 */
#include "app/command_line_options.h"

#include "catalogue/catalogue.h"

#include <QCommandLineParser>

#include <algorithm>

namespace quillo {

namespace {

// The short name comes first when there is one. Qt's rows are hidden from the help and get no
// description. English is the default because isOurSwitch() looks only at the names.
QCommandLineOption optionOf(const OptionRow &row, Language language = Language::English)
{
    QStringList names;
    if (row.shortName)
        names << QString::fromLatin1(row.shortName);
    names << QString::fromLatin1(row.name);
    QCommandLineOption option(names);
    if (row.valueName)
        option.setValueName(QString::fromLatin1(row.valueName));
    if (!isOurs(row)) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        return option;
    }
    QString help = QString::fromUtf8(language == Language::Chinese ? row.chineseHelp : row.help);
    // For --print, %1 and %2 become the first and last catalogue numbers, so the range shown
    // follows the catalogue.
    if (row.option == Option::Print)
        help = help.arg(catalogueEntries().front().number).arg(catalogueEntries().back().number);
    option.setDescription(help);
    return option;
}

} // namespace

const OptionRow &rowOf(Option option)
{
    // Returns the first row for the option. Option::OtherQt has many rows, and this yields only
    // the first of them.
    return *std::find_if(std::begin(kOptions), std::end(kOptions),
                         [option](const OptionRow &row) { return row.option == option; });
}

QString nameOf(Option option)
{
    return QString::fromLatin1(rowOf(option).name);
}

QString spelled(Option option)
{
    const OptionRow &row = rowOf(option);
    // For example spelled(Option::List) gives "--list" and spelled(Option::Platform) gives
    // "-platform".
    return (isOurs(row) ? QStringLiteral("--") : QStringLiteral("-")) + nameOf(option);
}

QStringList ourOptionsSpelled()
{
    QStringList all;
    for (const OptionRow &row : kOptions) {
        if (isOurs(row))
            all << spelled(row.option);
    }
    return all;
}

QStringList everyOptionSpelled()
{
    // Qt's rows are spelled from each row's own name rather than through spelled(), so every
    // OtherQt row is listed, not just the first.
    QStringList all = ourOptionsSpelled();
    for (const OptionRow &row : kOptions) {
        if (!isOurs(row))
            all << QLatin1Char('-') + QString::fromLatin1(row.name);
    }
    return all;
}

bool isOurSwitch(const QString &name)
{
    return std::any_of(std::begin(kOptions), std::end(kOptions), [&name](const OptionRow &row) {
        // Only our rows without a value count: "h" or "help" match, but "print" does not, since it
        // takes N.
        return isOurs(row) && !row.valueName && optionOf(row).names().contains(name);
    });
}

void describe(QCommandLineParser &parser, Language language)
{
    // Reads "-list" as the long option --list rather than as the letters -l -i -s -t, the same way
    // Qt reads -platform.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        language == Language::Chinese
            ? QStringLiteral("Quillo盒子：WordPress 主题代码目录。不带选项时打开窗口；"
                             "也接受 Qt 的标准选项，例如 %1、-style。")
                  .arg(spelled(Option::Platform))
            : QStringLiteral("Quillo: a catalogue of WordPress theme code. Without options it "
                             "opens its window; Qt's standard options, such as %1 and -style, "
                             "work too.")
                  .arg(spelled(Option::Platform)));
    // Every row is added, Qt's as hidden options, so the parser accepts them without listing them.
    for (const OptionRow &row : kOptions)
        parser.addOption(optionOf(row, language));
}

} // namespace quillo
