// The window's command line, read by the toolkit's parser before anything else starts.
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace {

struct ToolkitOption {
    const char* Name;
    const char* Value;  // empty for an option without one
    const char* Meaning;
};

// What the toolkit's application object takes from the command line itself (with one dash or
// two); they are named here so that they are not refused, and so that --help lists them.
constexpr ToolkitOption ToolkitOptions[] = {
    {"platform", "name", "Qt: the window system plugin: xcb, wayland or offscreen."},
    {"platformpluginpath", "path", "Qt: a folder to look for window system plugins in."},
    {"platformtheme", "name", "Qt: the platform theme."},
    {"plugin", "name", "Qt: an input plugin to load as well."},
    {"display", "display", "Qt: the X display to open the window on, in place of DISPLAY."},
    {"geometry", "WxH+X+Y", "Qt: the main window's size and place."},
    {"qwindowgeometry", "WxH+X+Y", "Qt: as --geometry."},
    {"qwindowtitle", "title", "Qt: the main window's title."},
    {"qwindowicon", "file", "Qt: the windows' icon."},
    {"style", "style", "Qt: the widget style, such as Fusion."},
    {"stylesheet", "file", "Qt: a style sheet for the widgets."},
    {"reverse", "", "Qt: lay the windows out from right to left."},
    {"session", "id", "Qt: the session to restore."},
    {"widgetcount", "", "Qt: count the widgets left at the end."},
};

void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

bool IsToolkitOption(const QString& name) {
    for (const ToolkitOption& option : ToolkitOptions) {
        if (name == option.Name) {
            return true;
        }
    }
    return false;
}

int Refuse(const QString& reason) {
    Print(stderr, "quorvane: " + reason + " Try quorvane --help.\n");
    return 2;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    // The toolkit's options are words after one dash ("-platform"), as it reads them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        "Quorvane, a turn-based territory game for two to four players.\n"
        "The toolkit's own options are taken with one dash or with two.");
    const QCommandLineOption help({"h", "help"}, "Show these options and stop.");
    const QCommandLineOption version({"v", "version"}, "Show the version and stop.");
    parser.addOption(help);
    parser.addOption(version);
    for (const ToolkitOption& option : ToolkitOptions) {
        parser.addOption(QCommandLineOption(QString(option.Name), option.Meaning, option.Value));
    }

    if (!parser.parse(arguments)) {
        return Refuse(parser.errorText());
    }
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
        return Refuse("Unexpected argument '" + extra.first() + "'.");
    }
    // The parser takes "--style=Fusion", but the toolkit would pass it over without a word.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == "--") {
            break;
        }
        const QString name = argument.section('=', 0, 0).remove(QRegularExpression("^--?"));
        if (argument.startsWith('-') && argument.contains('=') && IsToolkitOption(name)) {
            return Refuse("The value of '" + name + "' goes after a space, not '='.");
        }
    }
    if (parser.isSet(help)) {
        // With no application object yet, the parser does not know the program's name.
        QString text = parser.helpText();
        text.replace("<executable_name>", "quorvane");
        Print(stdout, text);
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, "quorvane " QV_VERSION "\n");
        return 0;
    }
    return std::nullopt;
}
