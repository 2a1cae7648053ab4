/*
 * A widget that shows a movie or animated image read from a file, painting its current frame
 * scaled to fit over a solid background whose colour can also be keyed out to transparency.
 * LoadMovie reads the whole file into memory, lets the content choose the decoder, checks that the
 * first frame decodes, and then reports through ReadyStateChange or loadFailed on a later turn of
 * the event loop. Play only starts a movie that loaded; each new frame repaints the widget through
 * frameChanged.
 */
#include "ClipPlayer.h"

#include "platform/base/RegularFile.h"

#include <QBitmap>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QTimer>

CShockwaveflash1::CShockwaveflash1(QWidget *parent)
    : QWidget(parent)
{
    // Lets the transparent fill in paintEvent show what lies behind the widget.
    setAttribute(Qt::WA_TranslucentBackground);
}

CShockwaveflash1::~CShockwaveflash1() = default;

bool CShockwaveflash1::Create(const QString &windowName, const QRect &rect, QWidget *parent, int id)
{
    setParent(parent);
    setObjectName(windowName);
    setGeometry(rect);
    m_id = id;
    show();
    return true;
}

void CShockwaveflash1::LoadMovie(int, const QString &url)
{
    // The movie reads from the buffer, so it goes first.
    delete m_movie;
    m_movie = nullptr;
    delete m_buffer;
    m_buffer = nullptr;
    m_path = url;
    m_format.clear();
    m_readyState = Loading;
    // A report still queued for an earlier movie is dropped.
    const int serial = ++m_loadSerial;
    const auto report = [this, serial](void (CShockwaveflash1::*what)()) {
        // Reports arrive after LoadMovie returns, even for a failure found at once, so a caller
        // can connect after calling it; the serial check drops a report once a newer LoadMovie has
        // started.
        QTimer::singleShot(0, this, [this, serial, what] {
            if (serial == m_loadSerial)
                (this->*what)();
        });
    };

    QFile file(url);
    if (!RegularFile::exists(url) || !file.open(QIODevice::ReadOnly)) {
        report(&CShockwaveflash1::reportFailed);
        return;
    }
    m_buffer = new QBuffer(this);
    // The data is kept in memory, so the file can close when this method returns.
    m_buffer->setData(file.readAll());
    m_buffer->open(QIODevice::ReadOnly);
    // The content decides, never the name: clips keep the names of the movies they replace.
    m_format = QImageReader::imageFormat(m_buffer);
    // imageFormat reads from the buffer to sniff the format, so the movie must start again from
    // byte 0.
    m_buffer->seek(0);
    if (m_format.isEmpty()) {
        report(&CShockwaveflash1::reportFailed);
        return;
    }
    m_movie = new QMovie(m_buffer, m_format, this);
    m_movie->setCacheMode(QMovie::CacheNone);
    // Decoding the first frame proves the data decodes, not only its header.
    if (!m_movie->isValid() || !m_movie->jumpToFrame(0) || m_movie->currentImage().isNull()) {
        delete m_movie;
        m_movie = nullptr;
        report(&CShockwaveflash1::reportFailed);
        return;
    }
    connect(m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    report(&CShockwaveflash1::reportLoaded);
}

void CShockwaveflash1::SetBackgroundColor(int rgb)
{
    // Only the low 24 bits count: 0x12FF8040 becomes 0xFF8040, painted as red 0xFF, green 0x80,
    // blue 0x40.
    m_backgroundColor = rgb & 0xFFFFFF;
    update();
}

void CShockwaveflash1::Play()
{
    if (m_movie && m_movie->isValid())
        m_movie->start();
}

void CShockwaveflash1::reportLoaded()
{
    m_readyState = Complete;
    update();
    emit ReadyStateChange(Complete);
}

void CShockwaveflash1::reportFailed()
{
    // With this state, paintEvent draws only the background.
    m_readyState = Uninitialized;
    emit loadFailed(m_path);
}

QPixmap CShockwaveflash1::keyedFrame() const
{
    QPixmap frame = m_movie->currentPixmap();
    if (m_colorKey.isValid() && !frame.isNull())
        frame.setMask(frame.createMaskFromColor(m_colorKey, Qt::MaskInColor));
    return frame;
}

void CShockwaveflash1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor background((m_backgroundColor >> 16) & 0xFF, (m_backgroundColor >> 8) & 0xFF,
                            m_backgroundColor & 0xFF);
    // Source mode writes the transparent colour itself instead of blending it over nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), background == m_colorKey ? QColor(Qt::transparent) : background);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!m_movie || m_readyState != Complete)
        return;
    const QPixmap frame = keyedFrame();
    if (frame.isNull())
        return;
    // Shown whole, as large as fits, centred.
    const QSize size = frame.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.drawPixmap(target, frame);
}
