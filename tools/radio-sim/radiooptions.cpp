/*
 * Turns command-line text into RadioOptions for the virtual radio. addRadioOptions declares the
 * options, and radioOptionsFromParser reads them after a parse. It checks each value and builds
 * the fault steps through RadioStep::parse, stopping at the first bad value with a message that
 * names the option and the value. parseRadioArguments chains both steps for a whole argument list.
 * RadioStep also turns back into text for trace notes and, through covers, decides whether a
 * configured fault step matches the step the radio is at.
 */
#include "radiooptions.h"
#include <QCommandLineParser>

namespace {

// Blocks run from 0 to 126; this bound limits every block number a step accepts.
constexpr int BlockCount = 127;

bool readBlock(const QString &text, int *block)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // toInt fails on empty or non-numeric text, so "read:" and "read:x" are refused here, and
    // "127" is refused by the upper bound.
    if (!ok || n < 0 || n >= BlockCount)
        return false;
    *block = n;
    return true;
}

} // namespace

std::optional<RadioStep> RadioStep::parse(const QString &text)
{
    // Only the text before the first colon names the step, ignoring case and surrounding spaces:
    // "Write: 5" gives the name "write" and the block text " 5".
    const QString name = text.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
    const bool hasBlock = text.contains(QLatin1Char(':'));
    const QString blockText = text.section(QLatin1Char(':'), 1);
    RadioStep step;
    int block = -1;
    // A name that starts with a digit and has no colon is a bare block number, so "12" gives a
    // Block step for block 12; "12:3" falls through and is refused as an unknown name.
    if (!name.isEmpty() && name.at(0).isDigit() && !hasBlock) {
        if (!readBlock(name, &block))
            return std::nullopt;
        step.kind = Block;
        step.block = block;
        return step;
    }
    if (name == QLatin1String("handshake"))
        step.kind = Handshake;
    else if (name == QLatin1String("ident"))
        step.kind = Ident;
    else if (name == QLatin1String("ack"))
        step.kind = Ack;
    else if (name == QLatin1String("read"))
        step.kind = Read;
    else if (name == QLatin1String("readack"))
        step.kind = ReadAck;
    else if (name == QLatin1String("write"))
        step.kind = Write;
    else
        return std::nullopt;
    // handshake, ident and ack refuse a block. read, readack and write given without one keep
    // block -1, which matches any block.
    const bool takesBlock = step.kind == Read || step.kind == ReadAck || step.kind == Write;
    if (hasBlock) {
        // The block text is everything after the first colon, so "read:3:4" fails the number check
        // and is refused.
        if (!takesBlock || !readBlock(blockText.trimmed(), &block))
            return std::nullopt;
        step.block = block;
    }
    return step;
}

// Gives text in the form parse reads: "read" for any block, "read:5" for block 5, and just the
// number for a Block step.
QString RadioStep::toString() const
{
    QString name;
    switch (kind) {
    case Handshake: return QStringLiteral("handshake");
    case Ident: return QStringLiteral("ident");
    case Ack: return QStringLiteral("ack");
    case Read: name = QStringLiteral("read"); break;
    case ReadAck: name = QStringLiteral("readack"); break;
    case Write: name = QStringLiteral("write"); break;
    case Block: return QString::number(block);
    }
    return block < 0 ? name : name + QLatin1Char(':') + QString::number(block);
}

// A Block step matches a read or a write of its block, never a readack; every other kind needs the
// same kind. Block -1 on this side matches any block: "write" covers a write of block 40, while
// "write:3" covers only block 3.
bool RadioStep::covers(const RadioStep &happening) const
{
    const bool blockMatches = block < 0 || block == happening.block;
    if (kind == Block)
        return (happening.kind == Read || happening.kind == Write) && blockMatches;
    return kind == happening.kind && blockMatches;
}

void addRadioOptions(QCommandLineParser &parser)
{
    // Options without a value name are flags read with isSet; the repeatable ones are read with
    // values(), so each occurrence counts.
    parser.addOptions({
        {QStringLiteral("image"), QStringLiteral("Hold the image of this data file (and its model)."),
         QStringLiteral("FILE")},
        {QStringLiteral("save"), QStringLiteral("Save the memory as a data file after each completed write."),
         QStringLiteral("FILE")},
        {QStringLiteral("model"), QStringLiteral("Model code of the ident reply, four characters (default 4k45)."),
         QStringLiteral("CODE")},
        {QStringLiteral("link"), QStringLiteral("Make a symbolic link to the radio's device. Given several times, "
                                                "serve one radio per link."),
         QStringLiteral("PATH")},
        {QStringLiteral("wire"), QStringLiteral("Pace every byte at the cable's speed: 2400 baud, 11 bits a byte.")},
        {QStringLiteral("once"), QStringLiteral("Exit after the first completed read or write.")},
        {QStringLiteral("trace"), QStringLiteral("Print every exchange on stderr.")},
        {QStringLiteral("silent-at"), QStringLiteral("Give no answer at STEP (repeatable)."), QStringLiteral("STEP")},
        {QStringLiteral("stray-byte"), QStringLiteral("Send a stray 0x00 before the handshake ACK.")},
        {QStringLiteral("stray-before"),
         QStringLiteral("Send a stray 0x00 just before the answer at STEP, in the same write (repeatable)."),
         QStringLiteral("STEP")},
        {QStringLiteral("wrong-bit"),
         QStringLiteral("Store block N with the lowest bit of its first byte flipped, as a failing memory cell would."),
         QStringLiteral("N")},
        {QStringLiteral("stray-separate"),
         QStringLiteral("Send the bytes of --stray-before in a write of their own, a moment before the answer.")},
        {QStringLiteral("late-ack"),
         QStringLiteral("Answer MS milliseconds late at STEP (default: every ACK)."), QStringLiteral("MS[:STEP]")},
        {QStringLiteral("wrong-ack"), QStringLiteral("Answer 0x15 instead at STEP (repeatable)."),
         QStringLiteral("STEP")},
        {QStringLiteral("burst"), QStringLiteral("Answer the ident with N bytes in one write."), QStringLiteral("N")},
        {QStringLiteral("cable-pull"),
         QStringLiteral("Close the device when block N is read or written (or at STEP)."), QStringLiteral("N|STEP")},
        {QStringLiteral("line-error"),
         QStringLiteral("After the answer at STEP, refuse the host's next write once, as a line with a passing "
                        "fault would; the line then works again (repeatable)."),
         QStringLiteral("STEP")},
        {QStringLiteral("repeat-faults"),
         QStringLiteral("Faults strike every time their step comes, not only the first time.")},
    });
}

bool radioOptionsFromParser(const QCommandLineParser &parser, RadioOptions *options, QString *error)
{
    // Every check below fails through this, which gives messages such as "--burst 8: expected a
    // byte count from 16 to 4096".
    const auto bad = [error](const QString &option, const QString &value, const QString &why) {
        if (error)
            *error = QStringLiteral("--%1 %2: %3").arg(option, value, why);
        return false;
    };
    const auto step = [&](const QString &option, const QString &value, RadioStep *into) {
        const auto parsed = RadioStep::parse(value);
        if (!parsed)
            return bad(option, value,
                       QStringLiteral("expected handshake, ident, ack, read:N, readack:N, write:N "
                                      "or a block number N (0 to 126)"));
        *into = *parsed;
        return true;
    };

    // Fills a local copy and assigns it only at the end, so a failed parse leaves *options as it
    // was.
    RadioOptions o;
    o.imagePath = parser.value(QStringLiteral("image"));
    o.savePath = parser.value(QStringLiteral("save"));
    // With several --link options value() gives the last one; main reads all of them through
    // values() and sets each radio's own link when more than one is given.
    o.linkPath = parser.value(QStringLiteral("link"));
    o.wire = parser.isSet(QStringLiteral("wire"));
    o.once = parser.isSet(QStringLiteral("once"));
    o.printTrace = parser.isSet(QStringLiteral("trace"));
    if (parser.isSet(QStringLiteral("model"))) {
        const QString code = parser.value(QStringLiteral("model"));
        const QByteArray bytes = code.toLatin1();
        // toLatin1 turns characters outside Latin-1 into '?', so the round-trip comparison catches
        // them; the size checks demand exactly four.
        if (code.size() != 4 || bytes.size() != 4 || QString::fromLatin1(bytes) != code)
            return bad(QStringLiteral("model"), code, QStringLiteral("expected four 8-bit characters"));
        o.modelCode = bytes;
    }

    RadioFaults &f = o.faults;
    // Each repeat of a list option adds one entry, and the radio keeps a struck flag per entry, so
    // a step given twice can strike twice even without --repeat-faults.
    for (const QString &value : parser.values(QStringLiteral("silent-at"))) {
        RadioStep s;
        if (!step(QStringLiteral("silent-at"), value, &s))
            return false;
        f.silentAt.append(s);
    }
    for (const QString &value : parser.values(QStringLiteral("wrong-ack"))) {
        RadioStep s;
        if (!step(QStringLiteral("wrong-ack"), value, &s))
            return false;
        f.wrongAckAt.append(s);
    }
    f.strayByte = parser.isSet(QStringLiteral("stray-byte"));
    for (const QString &value : parser.values(QStringLiteral("stray-before"))) {
        RadioStep s;
        if (!step(QStringLiteral("stray-before"), value, &s))
            return false;
        f.strayBeforeAt.append(s);
    }
    f.straySeparate = parser.isSet(QStringLiteral("stray-separate"));
    // Checked only when given; unset, the block stays -1 and matches no block, since block numbers
    // from addresses are never negative.
    if (parser.isSet(QStringLiteral("wrong-bit"))) {
        const QString value = parser.value(QStringLiteral("wrong-bit"));
        bool ok = false;
        f.wrongBitBlock = value.toInt(&ok);
        if (!ok || f.wrongBitBlock < 0 || f.wrongBitBlock > 126)
            return bad(QStringLiteral("wrong-bit"), value, QStringLiteral("expected a block number from 0 to 126"));
    }
    if (parser.isSet(QStringLiteral("late-ack"))) {
        const QString value = parser.value(QStringLiteral("late-ack"));
        bool ok = false;
        // The delay is the text before any colon: "250" means 250 ms at every ACK, and
        // "250:read:3" means 250 ms only at the read reply for block 3.
        f.lateMs = value.section(QLatin1Char(':'), 0, 0).toInt(&ok);
        if (!ok || f.lateMs <= 0)
            return bad(QStringLiteral("late-ack"), value, QStringLiteral("expected a delay in milliseconds above 0"));
        if (value.contains(QLatin1Char(':'))) {
            RadioStep s;
            if (!step(QStringLiteral("late-ack"), value.section(QLatin1Char(':'), 1), &s))
                return false;
            f.lateAt = s;
        }
    }
    if (parser.isSet(QStringLiteral("burst"))) {
        const QString value = parser.value(QStringLiteral("burst"));
        bool ok = false;
        // 16 is the length of the ident reply, so a burst never cuts it short; larger counts are
        // padded with 0xFF by the radio.
        f.burstBytes = value.toInt(&ok);
        if (!ok || f.burstBytes < 16 || f.burstBytes > 4096)
            return bad(QStringLiteral("burst"), value, QStringLiteral("expected a byte count from 16 to 4096"));
    }
    // Only one cable-pull step exists; if the option is repeated, value() keeps the last one.
    if (parser.isSet(QStringLiteral("cable-pull"))) {
        RadioStep s;
        if (!step(QStringLiteral("cable-pull"), parser.value(QStringLiteral("cable-pull")), &s))
            return false;
        f.cablePullAt = s;
    }
    for (const QString &value : parser.values(QStringLiteral("line-error"))) {
        RadioStep s;
        if (!step(QStringLiteral("line-error"), value, &s))
            return false;
        f.lineErrorAt.append(s);
    }
    f.repeat = parser.isSet(QStringLiteral("repeat-faults"));
    *options = o;
    return true;
}

// QCommandLineParser::parse takes the first argument as the program name and refuses unknown
// options, including --help, which is not added here.
std::optional<RadioOptions> parseRadioArguments(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    addRadioOptions(parser);
    if (!parser.parse(arguments)) {
        if (error)
            *error = parser.errorText();
        return std::nullopt;
    }
    // Stray words are an error rather than ignored, as in the program itself.
    if (!parser.positionalArguments().isEmpty()) {
        if (error)
            *error = QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
        return std::nullopt;
    }
    RadioOptions options;
    if (!radioOptionsFromParser(parser, &options, error))
        return std::nullopt;
    return options;
}
