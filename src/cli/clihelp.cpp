/*
 * Builds ze4k-cli's help texts from the single table Commands and prints them. cliUsage lists each
 * synopsis. fullHelp adds a one-line summary per command and the general options. commandHelp lays
 * out one command's description with its options in an aligned column. cliHelpOrVersion decides
 * from the argument list whether help or the version was asked for; it returns -1 otherwise, so
 * the caller can go on to dispatch a real command.
 */
#include "cli/clihelp.h"
#include "cli/clicommands.h"
#include "core/version.h"
#include <algorithm>
#include <cstdio>

namespace {

// One term of a command's synopsis and its explanation, shown as one entry in the option list of
// help COMMAND.
struct Option
{
    const char *term; // as written on the command line
    // The text may hold newlines. commandHelp indents each line after the first so it stays in the
    // text column.
    const char *text;
};

// One command's row. Its name is matched exactly, and case-sensitively, by findCommand.
struct Command
{
    const char *name;
    const char *synopsis; // after "ze4k-cli "
    const char *summary;  // one line, for the list of commands
    // Printed as it stands between the usage line and the option list, so it carries its own line
    // breaks.
    const char *description;
    // The options are listed in this order. The longest term sets the width of the term column.
    std::initializer_list<Option> options;
};

// Every command in the order of the usage text. Each term of a synopsis is explained
// among its options.
const Command Commands[] = {
    {"new", "new FILE [--model CODE] [--band \"TEXT\"] [--limits LOW HIGH]",
     "write a new data file for a model and band",
     "Writes a new data file FILE for a model, one of its bands and optional\n"
     "user-defined limits inside that band.",
     {{"FILE", "the data file to write (.dat)"},
      {"--model CODE", "4k45 (the default) or 4k46"},
      {"--band \"TEXT\"", "one of the model's bands as the program writes them, such as\n"
                          "\"134 - 174MHz\" (default: the model's default band)"},
      {"--limits LOW HIGH", "user-defined limits in MHz, inside the band"}}},
    {"show", "show FILE [--json]", "print the model, band, channels and settings of a data file",
     "Prints the model, band, serial number, write time, channels, FM channels and\n"
     "settings of the data file FILE.",
     {{"FILE", "the data file to show"},
      {"--json", "print one JSON object with the program's field names instead"}}},
    {"set", "set FILE KEY=VALUE [KEY=VALUE ...]", "change values in a data file",
     "Applies the edits in order, by the editors' rules, and saves FILE once. A value an\n"
     "editor would refuse is refused and nothing is written.",
     {{"FILE", "the data file to change"},
      {"KEY=VALUE", "chN.Field (N = 1..108 or vfo; Field such as RxFrequency, TxFrequency,\n"
                    "EncodeTone, TxPower, Name), fmN (1..20) or fmvfo, a setting such as\n"
                    "Volume or SquelchLevel, or SerialNumber; an empty chN.RxFrequency\n"
                    "erases channel N"}}},
    {"ports", "ports [--all]", "list the serial ports",
     "Prints one line per serial port that can be opened now: its name, a tab and the\n"
     "device (COM1<TAB>/dev/ttyUSB0). No ports: no output.",
     {{"--all", "every serial device, also those that cannot be opened, with its USB\n"
                "description and why it cannot be opened"}}},
    {"read", "read --port PORT [--port PORT ...] -o FILE|DIR", "read the radios on one or more ports into data files",
     "Reads the radio on PORT and saves its memory as the data file FILE; a read that\n"
     "fails never creates or changes FILE. With several ports every radio is read at once\n"
     "into the folder DIR as SERIAL.dat (its serial number), or PORT.dat when it has none\n"
     "or shares it with another radio of the call; one line per port at the end: PORT: ok\n"
     "FILE or the reason. The images are also kept in the backups folder.",
     {{"--port PORT", "COMn (any letter case) or a device path such as /dev/ttyUSB0; give it\n"
                      "again for each further radio"},
      {"-o FILE|DIR", "the data file to write; with several ports the folder (made when\n"
                      "missing)"}}},
    {"write", "write --port PORT [--port PORT ...] FILE [--force] [--verify]",
     "write a data file to the radio on one or more ports",
     "Writes the data file FILE to the radio on PORT, or to the radios on several ports at\n"
     "once (one line per port at the end: PORT: ok or the reason). FILE is not changed; the\n"
     "radio's memory is kept in the backups folder first.",
     {{"--port PORT", "COMn or a device path; give it again for each further radio"},
      {"FILE", "the data file to write"},
      {"--force", "write to a radio of the other model with the same number of channels"},
      {"--verify", "read each radio back after the write and print any difference"}}},
    {"clone", "clone --from PORT --to PORT [--to PORT ...] [--force] [--verify] [-o FILE]",
     "read one radio and write it to others",
     "Reads the radio on the --from port, then writes what it holds to every --to radio at\n"
     "once, as write with several ports does (one line per target at the end: PORT: ok or\n"
     "the reason). A read that fails writes nothing.",
     {{"--from PORT", "the radio to copy: COMn or a device path"},
      {"--to PORT", "a radio to write; give it again for each further radio"},
      {"--force", "write to a radio of the other model with the same number of channels"},
      {"--verify", "read each radio back after the write and print any difference"},
      {"-o FILE", "also save what was read as the data file FILE"}}},
    {"verify", "verify --port PORT FILE", "compare the radio on a port with a data file",
     "Reads the radio on PORT as read does and prints what differs between FILE (A) and\n"
     "the radio (B), leaving out the ident block and the write time. Exit status 0 when\n"
     "they agree, 1 when they differ or the read failed.",
     {{"--port PORT", "COMn or a device path"}, {"FILE", "the data file to compare with"}}},
    {"diff", "diff A.dat B.dat [--json]", "print what differs between two data files",
     "Prints one line per difference, KEY: VALUE_IN_A -> VALUE_IN_B, with the keys of set.\n"
     "Exit status 0 the same, 1 different, 2 when a file cannot be read.",
     {{"A.dat B.dat", "the two data files"},
      {"--json", "print {\"Same\": bool, \"Differences\": [{\"Key\", \"A\", \"B\"}]} instead"}}},
    {"export", "export FILE (--csv OUT | --json OUT)",
     "write the channels as CHIRP CSV or the configuration as JSON",
     "Writes the memory channels of FILE as CHIRP CSV, or the whole configuration as the\n"
     "JSON object of show --json.",
     {{"FILE", "the data file to export"},
      {"--csv OUT", "the CSV file to write; - is standard output"},
      {"--json OUT", "the JSON file to write; - is standard output"}}},
    {"import", "import FILE (--csv IN | --json IN) [--replace-all]",
     "read CHIRP CSV or JSON into a data file",
     "Reads CHIRP CSV channels or a JSON configuration into FILE and saves it once. Rows\n"
     "that cannot be stored are skipped with a reason on stderr; when nothing usable was\n"
     "found, the exit status is 1 and FILE is unchanged.",
     {{"FILE", "the data file to change"},
      {"--csv IN", "the CSV file to read; - is standard input"},
      {"--json IN", "the JSON file to read; - is standard input"},
      {"--replace-all", "with --csv: empty the channels the CSV file does not give"}}},
    {"print", "print FILE -o OUT.pdf [--table]", "write the printed report of a data file as a PDF",
     "Writes the report of the window program's Print command for FILE as a PDF, in the\n"
     "language chosen in SysInfo.Ini. It needs no display.",
     {{"FILE", "the data file to print"},
      {"-o OUT.pdf", "the PDF file to write; it appears only when complete"},
      {"--table", "write the channel table instead: one line per channel in use"}}},
    {"log", "log [--since YYYY-MM-DD] [--serial SERIAL] [--json]",
     "print the programming log",
     "Prints the programming log, a line for every radio read, written or verified by this\n"
     "program or the window program: Time, Operation, Port, Model, SerialNumber, Result,\n"
     "ImageSHA256 and File, as CSV with its header line.",
     {{"--since YYYY-MM-DD", "only the lines of that day and later"},
      {"--serial SERIAL", "only the lines of the radio with that serial number"},
      {"--json", "print a JSON array of objects with the header's names, one per line"}}},
    {"help", "help [COMMAND]", "describe every command, or one command and its options",
     "Describes every command, or one COMMAND and each of its options.",
     {{"COMMAND", "one of the commands above"}}},
};

// A linear search of Commands. It returns null for a name that is not there, including one in a
// different letter case.
const Command *findCommand(const QString &name)
{
    for (const Command &c : Commands) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

void put(const QByteArray &text, FILE *to)
{
    // The bytes are written as they are, with no newline added.
    std::fwrite(text.constData(), 1, size_t(text.size()), to);
    // The stream is flushed so each text is out before anything is written to the other stream. An
    // error line on stderr is then followed by the usage on stderr, not mixed with stdout.
    std::fflush(to);
}

// Lines after the first of a text, indented by indent spaces.
QByteArray indented(const char *text, int indent)
{
    // For example, "a\nb" with indent 4 becomes "a\n    b". The first line is left alone because
    // commandHelp has already placed it after the term.
    QByteArray out(text);
    out.replace('\n', "\n" + QByteArray(indent, ' '));
    return out;
}

QByteArray commandHelp(const Command &c)
{
    // A blank line follows the usage line and another follows the description.
    QByteArray out = "usage: ze4k-cli " + QByteArray(c.synopsis) + "\n\n" + c.description + "\n\n";
    int width = 0;
    // The width is the longest term. For "FILE" and "--json" it is 6.
    for (const Option &o : c.options)
        width = std::max(width, int(qstrlen(o.term)));
    for (const Option &o : c.options) {
        const QByteArray term(o.term);
        // Each term is indented by 2 and padded to width + 2, so every text starts at column width
        // + 4. With width 6, "FILE" gets 4 spaces and its text starts at column 10, and
        // continuation lines are indented by the same 10.
        out += "  " + term + QByteArray(width - term.size() + 2, ' ') + indented(o.text, width + 4) + '\n';
    }
    return out;
}

QByteArray fullHelp()
{
    // The full help begins with the usage lines, so --help always shows every synopsis first.
    QByteArray out = cliUsage();
    out += "(PORT: COMn or a device path; OUT or IN -: standard output or input)\n\nCommands:\n";
    for (const Command &c : Commands) {
        const QByteArray name(c.name);
        // Names are padded to 9 columns. The longest names, such as "verify", have 6 letters and
        // so get 3 spaces, and every summary starts at column 11.
        out += "  " + name + QByteArray(9 - name.size(), ' ') + c.summary + '\n';
    }
    out += "\nOptions:\n"
           "  -h, --help  print this text (help COMMAND: one command and its options)\n"
           "  --version   print the program's version\n"
           "\nExit status: 0 success, 1 failure or bad input, 2 usage error;\n"
           "diff: 0 the same, 1 different, 2 a file that cannot be read.\n";
    return out;
}

} // namespace

QByteArray cliUsage()
{
    QByteArray out;
    for (const Command &c : Commands)
        out += (out.isEmpty() ? "usage: ze4k-cli " : "       ze4k-cli ") + QByteArray(c.synopsis) + '\n';
    out += "       ze4k-cli --help | --version\n";
    return out;
}

int cliHelpOrVersion(const QStringList &args)
{
    const QString first = args.value(0);
    // --version counts only when it is the sole argument. "--version x" goes on to the checks
    // below and, not being a help request, returns -1.
    if (first == QLatin1String("--version") && args.size() == 1) {
        put("ze4k-cli " ZE4K_VERSION "\n", stdout);
        return CliOk;
    }
    // COMMAND --help is help COMMAND.
    if (args.size() == 2 && args[1] == QLatin1String("--help") && findCommand(first)) {
        // Only with exactly two arguments and a known command. "foo --help" reaches the next check
        // and returns -1, leaving it to the caller.
        put(commandHelp(*findCommand(first)), stdout);
        return CliOk;
    }
    if (first != QLatin1String("help") && first != QLatin1String("--help") && first != QLatin1String("-h"))
        return -1;
    // help, --help or -h on its own prints the full help.
    if (args.size() == 1) {
        put(fullHelp(), stdout);
        return CliOk;
    }
    // Any other number of arguments, such as "help show set", is refused as well as an unknown
    // name. The message says which of the two cases it was.
    const Command *command = args.size() == 2 ? findCommand(args[1]) : nullptr;
    if (!command) {
        cliError(args.size() == 2 ? QStringLiteral("help: unknown command '%1'").arg(args[1])
                                  : QStringLiteral("help: one command at a time"));
        // The usage goes to stderr with the error, and the status is CliUsage, as for other usage
        // errors.
        put(cliUsage(), stderr);
        return CliUsage;
    }
    put(commandHelp(*command), stdout);
    return CliOk;
}
