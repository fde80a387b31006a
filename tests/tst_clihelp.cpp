// What ze4k-cli says about itself (--help, help COMMAND, --version), the manual page
// and the bash completion that describe the same commands.
#include "testsupport.h"
#include "core/version.h"
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = testsupport::ToolRun;

// Runs the built ze4k-cli with args through testsupport::runTool on a fresh QProcess, giving the
// exit status and the captured stdout and stderr as one Run.
Run cli(const QStringList &args)
{
    QProcess p;
    return testsupport::runTool(p, testsupport::cliProgram(), args);
}

// The commands of a usage text ("usage: ze4k-cli new FILE ...", "       ze4k-cli show
// ..."), in order, each with the options of its synopsis.
QList<QPair<QString, QStringList>> synopses(const QByteArray &usage)
{
    // Matches both the first line "usage: ze4k-cli new FILE ..." and the indented follow-on lines;
    // for "       ze4k-cli show FILE" it captures "show" and " FILE". Lines such as "Commands:" do
    // not match and are skipped.
    static const QRegularExpression line(QStringLiteral("^(?:usage:)? +ze4k-cli ([a-z]+)(.*)$"));
    // An option counts only at the start of the rest, or after a space, "[", "(" or "|", so a
    // hyphen inside a word is not taken. " --port PORT [--port PORT ...] FILE [--force]
    // [--verify]" gives --port, --port, --force and --verify, with repeats kept.
    static const QRegularExpression option(QStringLiteral("(?:^|[ \\[(|])(--?[a-z][a-z-]*)"));
    QList<QPair<QString, QStringList>> found;
    for (const QString &text : QString::fromUtf8(usage).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            continue;
        QStringList options;
        for (const QRegularExpressionMatch &o : option.globalMatch(m.captured(2)))
            options.append(o.captured(1));
        // Commands keep the order of the usage text, which helpListsEveryCommand compares against.
        found.append({m.captured(1), options});
    }
    return found;
}

// A file of the source tree, found from this test's own source file.
QString sourceFile(const char *relative)
{
    // qFindTestData resolves the name against this source file's folder, so "../" climbs from
    // tests to the top of the tree, e.g. "../docs/man/ze4k-cli.1".
    return QTest::qFindTestData(QStringLiteral("../") + QLatin1String(relative), __FILE__, __LINE__);
}

// What the completion function offers for a command line whose last word is being
// typed, run by bash in folder. program stands for ze4k-cli as the user typed it.
QStringList complete(const QString &folder, const QString &program, const QStringList &words)
{
    // With -c, the word after the script ("bash") becomes $0, so $1 is the completion file. Once
    // it is sourced and shifted away, the remaining words become COMP_WORDS, and COMP_CWORD points
    // at the last word. That makes the last word the one being completed, and each COMPREPLY entry
    // is printed on its own line.
    const QString script = QStringLiteral(
        "source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _ze4k_cli; "
        "printf '%s\\n' \"${COMPREPLY[@]}\"");
    QProcess p;
    // File completions list the entries of this folder, so each test controls which names can be
    // offered.
    p.setWorkingDirectory(folder);
    const Run r = testsupport::runTool(p, QStringLiteral("bash"),
                                       QStringList{QStringLiteral("--norc"), QStringLiteral("--noprofile"),
                                                   QStringLiteral("-c"), script, QStringLiteral("bash"),
                                                   sourceFile("packaging/completion/ze4k-cli"), program}
                                           + words);
    // A failing bash only warns here; the comparison of the offered words in the caller then shows
    // the failure.
    if (r.status != 0)
        qWarning("bash: %s", r.err.constData());
    // With an empty COMPREPLY, printf still prints one empty line; SkipEmptyParts turns that into
    // an empty list, which rows expecting nothing compare against.
    QStringList offered = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorted so the comparison does not depend on the order in which the completion function fills
    // COMPREPLY.
    offered.sort();
    return offered;
}

} // namespace

// Checks that --help, help COMMAND, the manual page and the bash completion all agree with the
// synopses parsed from one capture of --help, taken in initTestCase and kept in m_help for the
// later tests.
class TestCliHelp : public QObject
{
    Q_OBJECT
    QByteArray m_help; // ze4k-cli --help

private slots:
    void initTestCase()
    {
        // Stops every test early if the program was not built, rather than failing each run
        // separately.
        QVERIFY(QFileInfo(testsupport::cliProgram()).isExecutable());
        const Run r = cli({QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        // Every later test parses this text with synopses(), so it must hold before any of them
        // run.
        m_help = r.out;
    }

    // Every way of asking for help or the version: stdout only, exit status 0; help of
    // something that is not a command is a usage error.
    void answers_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        // The err column is a substring of stderr; an empty err means stderr must be empty.
        QTest::addColumn<QString>("out"); // a regular expression for stdout
        QTest::addColumn<QString>("err");
        // Anchored at the start of stdout: the full help begins with the synopsis of new and
        // contains a "Commands:" line, with ".*" free to cross lines.
        const QString all = QStringLiteral("^usage: ze4k-cli new FILE .*\\nCommands:\\n");
        QTest::newRow("--version") << QStringList{"--version"} << 0
                                   << QStringLiteral("^ze4k-cli " ZE4K_VERSION "\\n$") << QString();
        QTest::newRow("--help") << QStringList{"--help"} << 0 << all << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << all << QString();
        QTest::newRow("help") << QStringList{"help"} << 0 << all << QString();
        QTest::newRow("help write") << QStringList{"help", "write"} << 0
                                    << QStringLiteral("^usage: ze4k-cli write --port PORT \\[--port PORT \\.\\.\\.\\] "
                                                      "FILE \\[--force\\] \\[--verify\\]\\n")
                                    << QString();
        QTest::newRow("write --help") << QStringList{"write", "--help"} << 0
                                      << QStringLiteral("^usage: ze4k-cli write --port") << QString();
        QTest::newRow("--help print") << QStringList{"--help", "print"} << 0
                                      << QStringLiteral("^usage: ze4k-cli print FILE -o OUT.pdf \\[--table\\]\\n") << QString();
        // "^$" requires empty stdout: usage errors go to stderr only and exit with 2.
        QTest::newRow("help bogus") << QStringList{"help", "bogus"} << 2 << QStringLiteral("^$")
                                    << QStringLiteral("ze4k-cli: help: unknown command 'bogus'\nusage: ze4k-cli ");
        QTest::newRow("help two commands") << QStringList{"help", "new", "show"} << 2 << QStringLiteral("^$")
                                           << QStringLiteral("usage: ze4k-cli ");
        // --version followed by another word is not read as a version request; the program treats
        // it as a command name and rejects it.
        QTest::newRow("--version with more") << QStringList{"--version", "x"} << 2 << QStringLiteral("^$")
                                             << QStringLiteral("unknown command '--version'");
        QTest::newRow("nothing") << QStringList() << 2 << QStringLiteral("^$") << QStringLiteral("usage: ze4k-cli new");
        QTest::newRow("unknown command") << QStringList{"flash"} << 2 << QStringLiteral("^$")
                                         << QStringLiteral("unknown command 'flash'");
    }
    void answers()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run r = cli(args);
        QCOMPARE(r.status, status);
        // DotMatchesEverythingOption lets ".*" in the full-help pattern span the many lines of the
        // command list.
        const QRegularExpression expected(out, QRegularExpression::DotMatchesEverythingOption);
        QVERIFY2(expected.match(QString::fromUtf8(r.out)).hasMatch(), r.out.constData());
        if (err.isEmpty())
            QVERIFY2(r.err.isEmpty(), r.err.constData());
        else
            QVERIFY2(r.err.contains(err.toUtf8()), r.err.constData());
    }

    // --help lists every command, each one the program runs, and a usage error of any of
    // them prints the same list.
    void helpListsEveryCommand()
    {
        const auto listed = synopses(m_help);
        QStringList names;
        for (const auto &s : listed)
            names.append(s.first);
        QCOMPARE(names, QStringList({"new", "show", "set", "ports", "read", "write", "clone", "verify", "diff",
                                     "export", "import", "print", "log", "help"}));
        // The options of each synopsis come out too, so that the checks of every option
        // below have them to check.
        QCOMPARE(listed.value(names.indexOf(QStringLiteral("write"))).second,
                 QStringList({"--port", "--port", "--force", "--verify"}));
        for (const auto &s : listed) {
            // Each command is given an option it does not know, which must be a usage error of
            // that command itself.
            const Run r = cli({s.first, QStringLiteral("--no-such-option")});
            // help takes a command name as its argument, so for help only the exit status 2 is
            // checked, not the message.
            if (s.first == QLatin1String("help")) {
                QCOMPARE(r.status, 2);
                continue;
            }
            QVERIFY2(r.status == 2, qPrintable(s.first));
            // The error must come from the command's own parser, not from the top-level command
            // lookup.
            QVERIFY2(!r.err.contains("unknown command"), r.err.constData());
            // usage > 0 requires some message before "usage:"; the text from "usage:" on must be
            // the start of --help, i.e. the full command list.
            const int usage = r.err.indexOf("usage:");
            QVERIFY2(usage > 0 && m_help.startsWith(r.err.mid(usage)), r.err.constData());
        }
    }

    // help COMMAND explains every option and argument of the command's synopsis.
    void commandHelpExplainsItsOptions()
    {
        for (const auto &s : synopses(m_help)) {
            const Run r = cli({QStringLiteral("help"), s.first});
            QCOMPARE(r.status, 0);
            const QString text = QString::fromUtf8(r.out);
            QVERIFY2(text.startsWith(QStringLiteral("usage: ze4k-cli ") + s.first), qPrintable(text));
            for (const QString &option : s.second) {
                // The option must start a line indented by two spaces and be followed by a space,
                // quote, capital letter or dot. A longer option that merely begins with the same
                // letters does not count as explaining this one.
                const QRegularExpression explained(QStringLiteral("\\n  ") + QRegularExpression::escape(option)
                                                   + QStringLiteral("[ \"A-Z.]"));
                QVERIFY2(explained.match(text).hasMatch(), qPrintable(s.first + QLatin1Char(' ') + option));
            }
        }
    }

    // The manual page has a section for every command and names each of its options.
    void manualPageCoversHelp()
    {
        QFile page(sourceFile("docs/man/ze4k-cli.1"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString roff = QString::fromUtf8(page.readAll());
        // roff writes a minus sign as \-.
        const QString plain = QString(roff).replace(QStringLiteral("\\-"), QStringLiteral("-"));
        for (const auto &s : synopses(m_help)) {
            // MultilineOption lets "^" match at each line. After the optional quote, the name must
            // be followed by a space or quote, so a section for "set" does not count for one
            // titled "setup".
            const QRegularExpression section(QStringLiteral("^\\.SS \"?") + s.first + QStringLiteral("[ \"]"),
                                             QRegularExpression::MultilineOption);
            QVERIFY2(section.match(roff).hasMatch(), qPrintable(QStringLiteral("no .SS for ") + s.first));
            for (const QString &option : s.second)
                QVERIFY2(plain.contains(option), qPrintable(s.first + QLatin1Char(' ') + option));
        }
        for (const char *option : {"--help", "--version"})
            QVERIFY2(plain.contains(QLatin1String(option)), option);
        for (const char *section : {"EXIT STATUS", "FILES"})
            QVERIFY2(roff.contains(QStringLiteral(".SH ") + QLatin1String(section)), section);
        // The files it reads, installed and beside the executable, and the backup folder.
        for (const char *file : {"SysInfo.Ini", "English.Ini", "Chinese.Ini", "/usr/share/ze4k/",
                                 "~/.config/ze4k/", "~/.local/share/ze4k/backups/", "next to the executable"})
            QVERIFY2(plain.contains(QLatin1String(file)), file);
    }

    // After each command, a word that starts with "-" completes to the options of the
    // command's synopsis in --help.
    void completionOffersEveryOption()
    {
        // An empty temporary folder as working directory, so no file names can appear among the
        // offered words.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const auto &s : synopses(m_help)) {
            // help is skipped because it takes a command name, not options.
            if (s.first == QLatin1String("help"))
                continue;
            QStringList options = s.second;
            // A synopsis may repeat an option (write names --port twice) while completion offers
            // it once; sorting matches the sorted output of complete().
            options.removeDuplicates();
            options.sort();
            QCOMPARE(complete(dir.path(), QStringLiteral("ze4k-cli"), {s.first, QStringLiteral("-")}), options);
        }
    }

    // Tab completion: commands, the files each place takes, and the ports the program
    // lists.
    void completion_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("offered");
        // Where a data file is expected, both dat files are offered whatever the case of the
        // extension, along with the folder; the csv, json, pdf and txt files made in completion()
        // are not.
        const QStringList dat{"B.DAT", "a.dat", "folder"};
        QTest::newRow("command") << QStringList{"ze4k-cli", "ex"} << QStringList{"export"};
        QTest::newRow("first word, option") << QStringList{"ze4k-cli", "--"} << QStringList{"--help", "--version"};
        QTest::newRow("help COMMAND") << QStringList{"ze4k-cli", "help", "p"} << QStringList{"ports", "print"};
        QTest::newRow("data file") << QStringList{"ze4k-cli", "show", ""} << dat;
        QTest::newRow("second data file") << QStringList{"ze4k-cli", "diff", "a.dat", ""} << dat;
        QTest::newRow("read -o") << QStringList{"ze4k-cli", "read", "--port", "COM3", "-o", ""} << dat;
        // With more than one --port, -o takes a folder, so only the folder is offered.
        QTest::newRow("read -o, several ports") << QStringList{"ze4k-cli", "read", "--port", "COM3", "--port", "COM9", "-o", ""}
                                                << QStringList{"folder"};
        QTest::newRow("print -o") << QStringList{"ze4k-cli", "print", "a.dat", "-o", ""}
                                  << QStringList{"folder", "report.pdf"};
        QTest::newRow("--csv") << QStringList{"ze4k-cli", "export", "a.dat", "--csv", ""}
                               << QStringList{"channels.csv", "folder"};
        QTest::newRow("--json") << QStringList{"ze4k-cli", "import", "a.dat", "--json", ""}
                                << QStringList{"folder", "setup.json"};
        // For show, --json takes no file name, so the next word is still completed as a data file.
        QTest::newRow("show --json is no file") << QStringList{"ze4k-cli", "show", "a.dat", "--json", ""} << dat;
        QTest::newRow("--port") << QStringList{"ze4k-cli", "write", "--port", ""} << QStringList{"COM3", "COM9"};
        // A port typed in full still completes to itself.
        QTest::newRow("--port typed") << QStringList{"ze4k-cli", "verify", "--port", "COM9"} << QStringList{"COM9"};
        QTest::newRow("--from") << QStringList{"ze4k-cli", "clone", "--from", ""} << QStringList{"COM3", "COM9"};
        // The prefix "C" matches both listed ports.
        QTest::newRow("--to") << QStringList{"ze4k-cli", "clone", "--from", "COM3", "--to", "C"} << QStringList{"COM3", "COM9"};
        // The value of --serial is not a file, so nothing is offered, not even the folder.
        QTest::newRow("log --serial takes a value") << QStringList{"ze4k-cli", "log", "--serial", ""} << QStringList();
        QTest::newRow("--model") << QStringList{"ze4k-cli", "new", "x.dat", "--model", ""}
                                 << QStringList{"4k45", "4k46"};
        // Words after set's data file are NAME=VALUE pairs, for which nothing is offered.
        QTest::newRow("set values") << QStringList{"ze4k-cli", "set", "a.dat", ""} << QStringList();
    }
    void completion()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, offered);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // One file of each kind the completion filters on, plus notes.txt, which no row expects.
        for (const char *name : {"a.dat", "B.DAT", "channels.csv", "setup.json", "report.pdf", "notes.txt"})
            QVERIFY(testsupport::writeFile(dir.filePath(QLatin1String(name)), QByteArray()));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // A stand-in for ze4k-cli whose ports are known.
        const QString fake = dir.filePath(QStringLiteral("fake-cli"));
        // The fake prints two tab-separated port lines only when its first argument is "ports";
        // the rows expect only the first column, COM3 and COM9.
        QVERIFY(testsupport::writeFile(fake, "#!/bin/sh\n[ \"$1\" = ports ] && printf 'COM3\\t/dev/ttyUSB2\\n"
                                             "COM9\\t/dev/ttyACM0\\n'\n"));
        // The owner needs execute permission so the completion function can run the fake program.
        QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        words[0] = fake;
        // The fake's path is given as the first word of the command line, so the ports offered can
        // only come from the fake.
        QCOMPARE(complete(dir.path(), fake, words.mid(1)), offered);
    }
};

// Creates a QCoreApplication-based main, without a GUI, that runs every private slot of
// TestCliHelp.
QTEST_GUILESS_MAIN(TestCliHelp)
#include "tst_clihelp.moc"
