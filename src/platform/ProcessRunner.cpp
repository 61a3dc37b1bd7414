#include "ProcessRunner.h"

#include "WinPaths.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

ShellStateCounter ShellState;

namespace ProcessRunner {

bool isWindowsProgram(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

QString pathForProgram(const QString &nativePath, bool throughWine)
{
    return throughWine ? WinPaths::toWine(nativePath) : nativePath;
}

ProgramCommand commandFor(const QString &program, const QStringList &arguments)
{
    // Say in the user's terms why a named program cannot run, rather than the system call's.
    if (program.contains('/')) {
        const QFileInfo file(program);
        if (!file.exists())
            return {program, arguments, program + " does not exist"};
        if (file.isDir())
            return {program, arguments, program + " is a folder, not a program"};
    }
    if (!isWindowsProgram(program)) {
        if (program.contains('/') && !QFileInfo(program).isExecutable())
            return {program, arguments, program + " is not marked as a program that may be run"};
        return {program, arguments, {}};
    }
    const QString wine = QStandardPaths::findExecutable("wine");
    if (wine.isEmpty())
        return {program, arguments, "wine was not found on PATH to run a Windows program"};
    return {wine, QStringList{program} + arguments, {}};
}

QStringList splitParameters(const QString &text)
{
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;  // the open quote, or null
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

QString expandMacros(const QString &argument, const MacroValues &values)
{
    const std::pair<QString, const QString *> macros[] = {
        {QStringLiteral("$hex-filename$"), &values.hexFilename},
        {QStringLiteral("$long-hex-filename$"), &values.longHexFilename},
        {QStringLiteral("$target-device$"), &values.targetDevice},
    };
    QString out;
    qsizetype i = 0;
    while (i < argument.size()) {
        bool replaced = false;
        if (argument[i] == '$') {
            for (const auto &[name, value] : macros) {
                if (QStringView(argument).mid(i).startsWith(name)) {
                    out += *value;
                    i += name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += argument[i++];
    }
    return out;
}

QStringList programmerArguments(const QString &paramTemplate, const MacroValues &values)
{
    QStringList args;
    for (const QString &word : splitParameters(paramTemplate))
        args << expandMacros(word, values);
    return args;
}

}  // namespace ProcessRunner

namespace {

// Keeps the nesting count right however the wait ends.
class ShellStateScope {
public:
    explicit ShellStateScope(const QString &program)
    {
        ++ShellState.Depth;
        ShellState.ExtAppActive = true;
        ShellState.AppName = program;
    }
    ~ShellStateScope()
    {
        --ShellState.Depth;
        ShellState.ExtAppActive = ShellState.Depth > 0;
    }
};

void forwardToStderr(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace

RunResult DoExecuteModal(const QString &program, const QStringList &arguments)
{
    const ProgramCommand command = ProcessRunner::commandFor(program, arguments);
    if (!command.error.isEmpty())
        return {false, command.error, 0};

    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardInputFile(QProcess::nullDevice());
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                     [&process] { forwardToStderr(process.readAllStandardOutput()); });

    process.start(command.program, command.arguments);
    if (!process.waitForStarted(-1))
        return {false, process.errorString(), 0};

    ShellStateScope running(program);
    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, [&] {
            if (process.state() == QProcess::NotRunning)
                loop.quit();
        });
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop,
                             &QEventLoop::quit);
        if (process.state() != QProcess::NotRunning)
            loop.exec();
    }
    forwardToStderr(process.readAllStandardOutput());
    return {true, {}, process.exitCode()};
}
