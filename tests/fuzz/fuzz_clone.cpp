// The clone sessions against a radio whose every answer the input may spoil: late,
// in pieces, lost, a NAK for an ACK, cut short, a pulled cable, a stray byte before or
// after, garbage in its place; the radio may be another model or none, and the user
// may cancel at any moment. The sessions run on a made-up line under a clock of
// their own (see virtualclock.h), so seconds of time-outs cost nothing.
//
// Whatever comes, a session ends as the window would see it end (closed after its
// message, or halted for the user to cancel), never runs on for ever, never sends a
// byte once cancelled, and never touches the caller's image. A read that succeeds
// with the radio's bytes only delayed, cut, lost or refused (nothing added or
// changed: the protocol cannot tell those) holds the radio's memory exactly; a
// write that succeeds has put every block of what it sent into the radio.
#include "fuzzsupport.h"
#include "link/line.h"
#include "link/readsession.h"
#include "link/writesession.h"
#include "virtualclock.h"
#include <QCoreApplication>
#include <QTimer>
#include <cmath>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

VirtualClock *clock_ = nullptr;

// One byte on the wire at 2400 baud with 8 data bits and 2 stop bits.
constexpr double ByteMs = 11.0 * 1000.0 / 2400.0;
constexpr qint64 GiveUpMs = 30 * 60 * 1000;

// The program's end of the cable: what it writes takes its wire time, then the radio
// hears it; what the radio answers arrives when its last byte is through.
class FakeLine : public Line
{
public:
    std::function<void(const QByteArray &)> radioHears;
    bool refuseOpen = false;
    int writesWhileClosed = 0;

    bool open(const QString &) override
    {
        m_open = !refuseOpen;
        return m_open;
    }
    void close() override
    {
        m_open = false;
        ++m_generation;   // nothing in flight arrives any more
    }
    bool isOpen() const override { return m_open; }
    QString errorText() const override { return m_open ? QString() : QStringLiteral("refused"); }
    void discardQueues() override { m_inbox.clear(); }
    bool write(const QByteArray &bytes) override
    {
        if (!m_open) {
            ++writesWhileClosed;
            return false;
        }
        m_wireFreeAt = std::max(m_wireFreeAt, double(clock_->now())) + bytes.size() * ByteMs;
        const quint64 generation = m_generation;
        QTimer::singleShot(int(std::ceil(m_wireFreeAt - double(clock_->now()))), this, [this, bytes, generation] {
            if (generation == m_generation && radioHears)
                radioHears(bytes);
        });
        return true;
    }
    int pendingOutput() const override
    {
        return std::max(0, int(std::ceil((m_wireFreeAt - double(clock_->now())) / ByteMs)));
    }
    QByteArray readAll() override { return std::exchange(m_inbox, QByteArray()); }

    // The radio's bytes, sent after ms (or once those before them are through), arrive
    // once they are through the wire themselves: in the order they were sent.
    void arriveAfter(int ms, const QByteArray &bytes)
    {
        const quint64 generation = m_generation;
        const double now = double(clock_->now());
        m_radioWireFreeAt = std::max(m_radioWireFreeAt, now + ms) + bytes.size() * ByteMs;
        QTimer::singleShot(int(std::ceil(m_radioWireFreeAt - now)), this, [this, bytes, generation] {
            if (generation != m_generation || !m_open)
                return;
            m_inbox += bytes;
            emit dataAvailable(int(m_inbox.size()));
        });
    }
    // The cable pulled after ms: the device says so, and what was in flight is lost.
    void failAfter(int ms)
    {
        const quint64 generation = m_generation;
        QTimer::singleShot(ms, this, [this, generation] {
            if (generation != m_generation || !m_open)
                return;
            ++m_generation;
            emit lineError();
        });
    }

private:
    bool m_open = false;
    QByteArray m_inbox;
    double m_wireFreeAt = 0;
    double m_radioWireFreeAt = 0;
    quint64 m_generation = 0;
};

// The radio: answers the protocol's frames from its memory, each answer spoiled as
// the input says. It takes a handshake at any moment, as a radio does.
class FuzzRadio
{
public:
    FuzzRadio(FuzzedDataProvider &input, FakeLine &line, const QString &modelCode)
        : m_input(input), m_line(line), m_modelCode(modelCode.toLatin1())
    {
        const quint8 seed = input.ConsumeIntegral<quint8>();
        for (int i = 0; i < imagemap::RadioBytes; ++i)
            memory[i] = quint8(seed + i * 7);
        written.fill(false);
        line.radioHears = [this](const QByteArray &frame) { hear(frame); };
    }

    RadioMemory memory{};
    std::array<bool, CloneSession::BlockCount> written{};
    // Bytes were added or changed: a read may then take them for data.
    bool noisy = false;

private:
    void hear(const QByteArray &frame)
    {
        if (frame == "PROGRAM") {
            answer(QByteArray(1, char(CloneSession::Ack)));
            return;
        }
        if (frame.size() == 1) {
            const char c = frame[0];
            if (c == 0x02) {
                answer('P' + m_modelCode + QByteArray(reinterpret_cast<const char *>(memory.data()) + imagemap::IdentBandCode, 11));
            } else if (c == char(CloneSession::Ack)) {
                answer(QByteArray(1, char(CloneSession::Ack)));
            } else if (c != 'E') {
                // The write's handshake comes a letter at a time.
                m_heard = (m_heard + c).right(7);
                if (m_heard == "PROGRAM")
                    answer(QByteArray(1, char(CloneSession::Ack)));
            }
            return;
        }
        const int address = frame.size() >= 3 ? quint8(frame[1]) * 256 + quint8(frame[2]) : -1;
        if (frame.size() == 4 && frame[0] == 'R' && address + 16 <= imagemap::RadioBytes) {
            answer(frame.left(4).replace(0, 1, "W")
                   + QByteArray(reinterpret_cast<const char *>(memory.data()) + address, 16));
        } else if (frame.size() == 20 && frame[0] == 'W' && address + 16 <= imagemap::RadioBytes && address % 16 == 0) {
            std::copy_n(frame.constData() + 4, 16, memory.begin() + address);
            written[address / 16] = true;
            answer(QByteArray(1, char(CloneSession::Ack)));
        }
    }

    void answer(QByteArray reply)
    {
        if (m_input.remaining_bytes() == 0) {
            m_line.arriveAfter(1, reply);
            return;
        }
        const quint8 way = m_input.ConsumeIntegral<quint8>();
        switch (way % 16) {
        case 8: // late, perhaps too late
            m_line.arriveAfter(m_input.ConsumeIntegralInRange(0, 3000), reply);
            break;
        case 9: { // in two pieces
            const int cut = m_input.ConsumeIntegralInRange<int>(0, int(reply.size()));
            m_line.arriveAfter(1, reply.left(cut));
            m_line.arriveAfter(m_input.ConsumeIntegralInRange(0, 600), reply.mid(cut));
            break;
        }
        case 10: // lost
            break;
        case 11: // a NAK for the ACK, or the reply cut short
            m_line.arriveAfter(1, reply.size() == 1 ? QByteArray(1, '\x15')
                                                    : reply.left(m_input.ConsumeIntegralInRange<int>(0, int(reply.size()) - 1)));
            break;
        case 12: // the cable pulled
            m_line.failAfter(m_input.ConsumeIntegralInRange(0, 100));
            break;
        case 13: // a stray byte before
            noisy = true;
            m_line.arriveAfter(1, QByteArray(1, char(m_input.ConsumeIntegral<quint8>())) + reply);
            break;
        case 14: // a stray byte after, perhaps later
            noisy = true;
            m_line.arriveAfter(1, reply);
            m_line.arriveAfter(m_input.ConsumeIntegralInRange(0, 600), QByteArray(1, char(m_input.ConsumeIntegral<quint8>())));
            break;
        case 15: // garbage in its place
            noisy = true;
            m_line.arriveAfter(1, QByteArray::fromStdString(m_input.ConsumeRandomLengthString(60)));
            break;
        default: // as it should be, after a moment
            m_line.arriveAfter(way % 8, reply);
            break;
        }
    }

    FuzzedDataProvider &m_input;
    FakeLine &m_line;
    QByteArray m_modelCode;
    QByteArray m_heard;
};

// What the window sees of a session.
struct Ending
{
    bool closed = false;
    bool completed = false;
    int failures = 0;
};

// Runs until the window would be closed, then a while longer to see that nothing
// more is sent; false when the session was still going after GiveUpMs.
bool run(const Ending &ending)
{
    const qint64 start = clock_->now();
    while (!ending.closed) {
        if (clock_->now() - start > GiveUpMs)
            return false;
        if (!clock_->processEvents(QEventLoop::AllEvents))
            break;
    }
    const qint64 closedAt = clock_->now();
    while (clock_->now() - closedAt < 5000 && clock_->processEvents(QEventLoop::AllEvents)) {
    }
    return true;
}

// The user's side: the window closes when the session says so, Cancel ends a halted
// session, and perhaps the user cancels at some moment of his own.
void attachUser(CloneSession &session, Ending &ending, FuzzedDataProvider &input)
{
    const auto close = [&session, &ending] {
        session.cancel();
        ending.closed = true;
    };
    QObject::connect(&session, &CloneSession::failed, &session, [&ending] { ++ending.failures; });
    QObject::connect(&session, &CloneSession::lingerEnded, &session, close);
    QObject::connect(&session, &CloneSession::halted, &session,
                     [&session, close] { QTimer::singleShot(10, &session, close); });
    if (input.ConsumeBool())
        QTimer::singleShot(input.ConsumeIntegralInRange(0, 20000), &session, close);
}

const char *const RadioModels[] = {"4k45", "4k46", "9X99"};

void readRadio(FuzzedDataProvider &input)
{
    ReadSession session;
    auto *line = new FakeLine;
    session.setLine(line);
    line->refuseOpen = input.ConsumeIntegralInRange(0, 15) == 0;
    const QString model = QLatin1String(RadioModels[input.ConsumeIntegralInRange(0, 2)]);
    Ending ending;
    attachUser(session, ending, input);
    FuzzRadio radio(input, *line, model);
    RadioMemory got{};
    QString gotModel;
    QObject::connect(&session, &ReadSession::readCompleted, &session,
                     [&](const RadioMemory &memory, const QString &code) {
                         FUZZ_CHECK(!ending.completed, QStringLiteral("read completed twice"));
                         ending.completed = true;
                         got = memory;
                         gotModel = code;
                     });

    if (session.openPort(QStringLiteral("COM1")))
        session.startAttempt();
    FUZZ_CHECK(run(ending), QStringLiteral("read still going after %1 ms").arg(GiveUpMs));
    FUZZ_CHECK(ending.closed, QStringLiteral("read waits for ever; failures %1").arg(ending.failures));
    FUZZ_CHECK(line->writesWhileClosed == 0, QStringLiteral("%1 frames sent after the end").arg(line->writesWhileClosed));
    if (ending.completed) {
        FUZZ_CHECK(gotModel == model, gotModel);
        if (!radio.noisy) {
            for (int i = 0; i < imagemap::RadioBytes; ++i)
                FUZZ_CHECK(got[i] == radio.memory[i], QStringLiteral("byte %1 read as %2, radio has %3").arg(i).arg(got[i]).arg(radio.memory[i]));
        }
    }
}

void writeRadio(FuzzedDataProvider &input)
{
    static const RadioImage images[] = {fuzz::newImage("4k45", "400 - 470MHz"),
                                        fuzz::newImage("4k46", "400 - 520MHz", 410.625, 450.25)};
    const RadioImage &source = images[input.ConsumeIntegralInRange(0, 1)];
    const RadioImage before = source;
    WriteSession session;
    auto *line = new FakeLine;
    session.setLine(line);
    line->refuseOpen = input.ConsumeIntegralInRange(0, 15) == 0;
    const QString model = QLatin1String(RadioModels[input.ConsumeIntegralInRange(0, 2)]);
    const bool force = input.ConsumeBool();
    Ending ending;
    attachUser(session, ending, input);
    FuzzRadio radio(input, *line, model);
    RadioImage sent;
    QObject::connect(&session, &WriteSession::writeTimeStamped, &session, [&sent](const RadioImage &image) { sent = image; });
    QObject::connect(&session, &WriteSession::forceRequested, &session, [&session, force] {
        QTimer::singleShot(0, &session, [&session, force] { session.answerForce(force); });
    });
    // The window stays open after a write; here the user closes it then.
    QObject::connect(&session, &WriteSession::writeCompleted, &session, [&session, &ending] {
        FUZZ_CHECK(!ending.completed, QStringLiteral("write completed twice"));
        ending.completed = true;
        session.cancel();
        ending.closed = true;
    });

    if (session.openPort(QStringLiteral("COM1")))
        session.startAttempt(source);
    FUZZ_CHECK(run(ending), QStringLiteral("write still going after %1 ms").arg(GiveUpMs));
    FUZZ_CHECK(ending.closed, QStringLiteral("write waits for ever; failures %1").arg(ending.failures));
    FUZZ_CHECK(line->writesWhileClosed == 0, QStringLiteral("%1 frames sent after the end").arg(line->writesWhileClosed));
    FUZZ_CHECK(fuzz::imageDifference(source, before).isEmpty(), fuzz::imageDifference(source, before));
    if (ending.completed) {
        FUZZ_CHECK(model == source.ModelCode || force, QStringLiteral("written to a %1 without the force answer").arg(model));
        for (int block = 0; block < CloneSession::BlockCount; ++block) {
            FUZZ_CHECK(radio.written[block], QStringLiteral("block %1 never written").arg(block));
            for (int i = block * 16; i < block * 16 + 16; ++i)
                FUZZ_CHECK(radio.memory[i] == sent[i], QStringLiteral("byte %1 written as %2, sent %3").arg(i).arg(radio.memory[i]).arg(sent[i]));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    clock_ = new VirtualClock;
    QCoreApplication::setEventDispatcher(clock_);
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool())
        writeRadio(input);
    else
        readRadio(input);
    return 0;
}
