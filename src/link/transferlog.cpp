/*
 * Turns a finished transfer into a programming-log line and appends it to the log file. The
 * messages for failures come from a replaceable provider, which falls back to the built-in texts.
 * record reports a failed append only once, until an append succeeds again.
 */
#include "link/transferlog.h"
#include "core/apppaths.h"
#include "link/backups.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace {

const TLanguage &builtInTexts()
{
    static const TLanguage texts;
    return texts;
}

TransferLog::Texts &currentTexts()
{
    // Starts with the built-in provider until setTexts replaces it.
    static TransferLog::Texts texts = builtInTexts;
    return texts;
}

QString operationOf(const TransferEnd &end)
{
    if (end.direction == TransferEnd::Direction::Write)
        return QStringLiteral("write");
    // A read compared with an expected image is logged as a verify.
    return end.compared ? QStringLiteral("verify") : QStringLiteral("read");
}

QString sha256Of(const RadioImage &image)
{
    const QByteArray bytes(reinterpret_cast<const char *>(image.Bytes.data()), qsizetype(image.Bytes.size()));
    // Hashes every byte of the image and gives 64 lowercase hex characters.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

namespace TransferLog {

void setTexts(Texts texts)
{
    // An empty function brings the built-in texts back, so currentTexts() can always be called.
    currentTexts() = texts ? std::move(texts) : Texts(builtInTexts);
}

QString resultText(const TransferEnd &end)
{
    // The texts are fetched on each call, so a language changed after setTexts still shows up.
    const TLanguage &texts = currentTexts()();
    QString text;
    switch (end.result) {
    case TransferEnd::Result::Completed: return QStringLiteral("ok");
    // Completed and Differs return here and never get the partly-written note, e.g. "differs (3
    // differences)".
    case TransferEnd::Result::Differs: return QStringLiteral("differs (%1 differences)").arg(end.differences.size());
    case TransferEnd::Result::Cancelled: text = QStringLiteral("cancelled"); break;
    case TransferEnd::Result::Failed: {
        // A Failed end that carries no failure is logged as a reply time-out.
        const CloneSession::Failure failure = end.failure.value_or(CloneSession::Failure::ReplyTimeout);
        // The user's own No to the question the system asks of a radio of the other model.
        text = failure == CloneSession::Failure::ForceRefused
                   ? texts.Modforce + QStringLiteral(" No")
                   : CloneSession::failureMessage(failure, texts.LPortError, texts.ComError, texts.ModError);
        break;
    }
    }
    // A write that stopped half-way has changed the radio.
    if (end.direction == TransferEnd::Direction::Write && end.partlyWritten)
        text += QLatin1Char(' ') + texts.WritePartly;
    return text;
}

ProgrammingLogEntry entry(const TransferEnd &end, const QString &port, const QString &file)
{
    ProgrammingLogEntry line;
    // An end with no valid time is stamped with the current time.
    line.time = ProgrammingLog::timeText(end.time.isValid() ? end.time : QDateTime::currentDateTime());
    line.operation = operationOf(end);
    line.port = port;
    line.model = end.radioModelCode;
    line.result = resultText(end);
    line.file = file;
    // When an image is held, its model code replaces the code from the ident reply.
    if (end.hasImage()) {
        line.model = end.image.ModelCode;
        line.serialNumber = end.serialNumber().trimmed();
        line.imageSha256 = sha256Of(end.image);
    }
    return line;
}

void record(const ProgrammingLogEntry &entry)
{
    // Told once, until a line goes in again.
    static bool told = false;
    ProgrammingLogEntry line = entry;
    // Wherever the program ran from.
    if (!line.file.isEmpty())
        line.file = QDir::toNativeSeparators(QFileInfo(line.file).absoluteFilePath());
    QString error;
    if (ProgrammingLog::append(AppPaths::programmingLog(), line, &error)) {
        told = false;
    } else if (!told) {
        told = true;
        Backups::report(error);
    }
}

void record(const TransferEnd &end, const QString &port, const QString &file)
{
    // An empty port falls back to the port the transfer opened.
    record(entry(end, port.isEmpty() ? end.port : port, file));
}

} // namespace TransferLog
