/*
 * Plays WAV clips through a player that `setPlayer` can replace; with no replacement set, a static
 * `EffectPlayer` built on `QSoundEffect` is used. `play` hands the path and mode to that player.
 * In `ToEnd` mode it then passes the clip's length to `Pause::pause`, and it reads that length
 * from the file's RIFF header. `wavDurationMs` walks the header's chunks to reach the format and
 * the data size.
 */
#include "Sound.h"

#include "Pause.h"

#include "platform/base/RegularFile.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

namespace Sound {

namespace {

class EffectPlayer final : public Player
{
public:
    void play(const QString &path, Mode mode) override
    {
        // Stops the earlier clip first, so that even a path that cannot be played ends whatever
        // was sounding.
        stop();
        if (!RegularFile::exists(path) || QMediaDevices::defaultAudioOutput().isNull())
            return;
        // Made once, as a child of the application object. If that effect is destroyed, the
        // `QPointer` turns null and a new effect is made here.
        if (!m_effect)
            m_effect = new QSoundEffect(QCoreApplication::instance());
        m_effect->setSource(QUrl::fromLocalFile(path));
        m_effect->setLoopCount(mode == Mode::Looped ? QSoundEffect::Infinite : 1);
        m_effect->play();
    }

    void stop() override
    {
        if (m_effect)
            m_effect->stop();
    }

private:
    QPointer<QSoundEffect> m_effect;
};

Player *g_player = nullptr;

Player &player()
{
    static EffectPlayer real;
    // A player set through `setPlayer` wins; passing null brings the built-in one back.
    return g_player ? *g_player : real;
}

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

// The header is all that is needed; clips are short but a data chunk may be large.
constexpr qint64 kHeaderBytes = 4096;

} // namespace

void play(const QString &path, Mode mode)
{
    player().play(path, mode);
    // A result of 0 means the file is unreadable or not a WAV, and then there is no wait.
    if (mode == Mode::ToEnd) {
        const int ms = wavDurationMs(path);
        if (ms > 0)
            Pause::pause(ms);
    }
}

void stop()
{
    player().stop();
}

void setPlayer(Player *p)
{
    g_player = p;
}

int wavDurationMs(const QString &path)
{
    QFile file(path);
    if (!RegularFile::exists(path) || !file.open(QIODevice::ReadOnly))
        return 0;
    // Only the header is read, but the real file size is passed on, so a data chunk longer than
    // what was read still counts in full.
    return wavDurationMs(file.read(kHeaderBytes), file.size());
}

int wavDurationMs(const QByteArray &bytes, qint64 fileSize)
{
    // A negative size means the bytes are the whole file.
    if (fileSize < 0)
        fileSize = bytes.size();
    // 12 bytes: "RIFF", a 4-byte size, then "WAVE"; chunks begin at offset 12.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return 0;
    quint32 byteRate = 0;
    qint64 pos = 12;
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        const quint32 size = le32(bytes.constData() + pos + 4);
        const qint64 body = pos + 8;
        if (id == "fmt ") {
            // Channels sit at offset 2, the sample rate at 4 and the bits per sample at 14 of the
            // format body. For example, 44100 Hz, 2 channels and 16 bits give 44100·2·2 = 176400
            // bytes a second.
            if (size < 16 || body + 16 > bytes.size())
                return 0;
            const quint16 channels = le16(bytes.constData() + body + 2);
            const quint32 sampleRate = le32(bytes.constData() + body + 4);
            const quint16 bits = le16(bytes.constData() + body + 14);
            // The block size from the format itself; the stored byte rate may be wrong.
            byteRate = sampleRate * channels * ((bits + 7u) / 8u);
        } else if (id == "data") {
            // A data chunk met before any format chunk, or a rate of zero, gives no duration.
            if (byteRate == 0)
                return 0;
            // A truncated file counts only the bytes it holds after the chunk header. For example,
            // 88200 bytes at 176400 bytes a second give 500 ms.
            const qint64 present = qMin<qint64>(size, qMax<qint64>(0, fileSize - body));
            return static_cast<int>(qMin<qint64>(present * 1000 / byteRate, 0x7fffffff));
        }
        // Chunk bodies are padded to an even length, so a size of 7 puts the next chunk 8 bytes
        // on.
        pos = body + size + (size & 1u);
    }
    return 0;
}

} // namespace Sound
