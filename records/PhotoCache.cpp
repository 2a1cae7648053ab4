/*
 * Keeps decoded student photos in a list ordered by last use and bounded in bytes, with a hash
 * from group and number to list positions. A request that misses is queued, and a background
 * worker serves the queue one read at a time. The worker reads through its own connection, decodes
 * the photo, and hands the result back through a mutex-guarded vector and the readDone signal. A
 * generation counter, raised by setDatabaseFile and forgetGroup, makes finishRead discard reads
 * started before it changed. finishRead keeps the photo, passes it to each waiting frame it
 * serves, then starts the next read.
 */
#include "PhotoCache.h"

#include "core/StudentStore.h"

#include "platform/base/Database.h"

#include <atomic>

PhotoCache::PhotoCache(QObject *parent, qint64 budgetBytes)
    : QObject(parent)
    , m_budgetBytes(budgetBytes)
{
    // Before the worker decodes anything.
    Picture::prepareDecoding();
    // Queued when the worker tells, at once when a test runs the read on this thread.
    connect(this, &PhotoCache::readDone, this, &PhotoCache::takeDoneReads);
}

PhotoCache::~PhotoCache() = default;

PhotoCache::Key PhotoCache::keyOf(const Student &student) { return { student.groupId, student.number }; }

// A null picture serves any room, since no decoding would give more.
bool PhotoCache::serves(const std::shared_ptr<const Picture> &picture, const QSize &decodedFor, const QSize &room)
{
    if (!picture)
        return true;
    // A picture smaller than the room it was decoded for is whole: no room gets more of it.
    const QSize size = picture->image().size();
    // Decoded for 200×300, a 150×200 image is whole and serves every room. A 150×300 image is not
    // whole: it serves 180×250 but not 220×250.
    const bool whole = size.width() < decodedFor.width() && size.height() < decodedFor.height();
    return whole || (decodedFor.width() >= room.width() && decodedFor.height() >= room.height());
}

void PhotoCache::setDatabaseFile(const QString &path)
{
    m_databaseFile = path;
    // Each entry goes through drop so the byte count and the hash stay in step with the list.
    while (!m_kept.empty())
        drop(m_kept.begin());
    // A read already under way for the old file is then discarded when it finishes.
    ++m_generation;
}

void PhotoCache::reserveRoom(const QSize &room)
{
    // m_room only grows, so later decodings fit the largest room ever asked for.
    m_room = m_room.expandedTo(room);
}

void PhotoCache::want(QObject *frame, const Student &student, const QSize &room, Show show)
{
    // A frame has at most one queued request, and it is always the latest one.
    cancel(frame);
    m_room = m_room.expandedTo(room);
    // Once for each frame: a frame destroyed wants nothing any more.
    connect(frame, &QObject::destroyed, this, &PhotoCache::cancel, Qt::UniqueConnection);
    const auto kept = m_keptByStudent.constFind(keyOf(student));
    if (kept != m_keptByStudent.constEnd() && serves((*kept)->picture, (*kept)->decodedFor, room)) {
        // Splicing moves the entry to the front without invalidating the iterator the hash stores.
        m_kept.splice(m_kept.begin(), m_kept, *kept);
        show(m_kept.front().picture, QString());
        return;
    }
    // It is appended last and startNextRead takes the last entry, so the most recent request is
    // read first.
    m_wanted.append({frame, student, room, std::move(show)});
    startNextRead();
}

void PhotoCache::cancel(const QObject *frame)
{
    // Only queued requests go; a read under way still finishes and may be kept.
    m_wanted.removeIf([frame](const Wanted &wanted) { return wanted.frame == frame; });
}

void PhotoCache::forgetGroup(int groupId)
{
    for (auto kept = m_kept.begin(); kept != m_kept.end();) {
        // The next position is taken before drop erases this one.
        const auto next = std::next(kept);
        if (kept->student.groupId == groupId)
            drop(kept);
        kept = next;
    }
    // Any read under way is discarded, even one for another group, and its requests are read
    // again.
    ++m_generation;
}

void PhotoCache::keep(const Student &student, const std::shared_ptr<const Picture> &picture,
                      const QSize &decodedFor)
{
    const auto before = m_keptByStudent.constFind(keyOf(student));
    // A student has at most one entry: the new photo replaces the old one.
    if (before != m_keptByStudent.constEnd())
        drop(*before);
    const qint64 bytes = kEntryBytes + (picture ? picture->image().sizeInBytes() : 0);
    // A photo larger than the whole budget is not kept, though waiting frames still get it from
    // finishRead.
    if (bytes > m_budgetBytes)
        return;
    m_kept.push_front({student, picture, decodedFor, bytes});
    m_keptByStudent.insert(keyOf(student), m_kept.begin());
    m_keptBytes += bytes;
    // Eviction starts from the back, the least recently shown. The new entry fits the budget
    // alone, so it is never evicted.
    while (m_keptBytes > m_budgetBytes)
        drop(std::prev(m_kept.end()));
}

void PhotoCache::drop(std::list<Kept>::iterator kept)
{
    m_keptBytes -= kept->bytes;
    m_keptByStudent.remove(keyOf(kept->student));
    m_kept.erase(kept);
}

void PhotoCache::startNextRead()
{
    if (m_reading || m_wanted.isEmpty())
        return;
    // The decode uses m_room, the largest room so far, rather than the requester's own room.
    const Reading reading{m_wanted.last().student, m_room, m_generation};
    m_reading = reading;
    // The file path is captured by value, because setDatabaseFile may change it on this thread
    // while the worker runs.
    m_worker.start([this, file = m_databaseFile, reading] {
        Read photo = read(file, reading.student, reading.room);
        {
            const std::lock_guard<std::mutex> lock(m_doneLock);
            m_done.emplace_back(reading, std::move(photo));
        }
        emit readDone(QPrivateSignal());
    });
}

void PhotoCache::takeDoneReads()
{
    std::vector<std::pair<Reading, Read>> done;
    {
        const std::lock_guard<std::mutex> lock(m_doneLock);
        // The lock is held only long enough to swap the vector out, so the worker is never held up
        // by the frames' show calls.
        done.swap(m_done);
    }
    for (const auto &[reading, photo] : done)
        finishRead(reading, photo);
}

PhotoCache::Read PhotoCache::read(const QString &databaseFile, const Student &student, const QSize &room)
{
    // The counter gives every read a connection name no other thread uses.
    static std::atomic<int> connections{0};
    Read photo;
    QByteArray bytes;
    {
        // A connection serves only the thread that opened it.
        Database db(QStringLiteral("photos%1").arg(++connections));
        try {
            db.open(databaseFile, Database::Access::ReadOnly);
            bytes = StudentStore(db).photo(student.groupId, student.number);
        } catch (const DbError &error) {
            photo.failure = error.message();
            photo.damaged = db.foundDamaged();
            return photo;
        }
    }
    // Decoded with the file let go, so that no change the teacher saves waits for it.
    photo.picture = Picture::decode(bytes, room).picture;
    return photo;
}

void PhotoCache::finishRead(const Reading &reading, const Read &photo)
{
    m_reading.reset();
    // A stale read is neither kept nor shown; its requests stay queued and the next read serves
    // them.
    if (reading.generation == m_generation) {
        // A failed read is not kept, so asking again tries the read again.
        if (photo.failure.isEmpty())
            keep(reading.student, photo.picture, reading.room);
        QList<Wanted> ready;
        for (auto wanted = m_wanted.begin(); wanted != m_wanted.end();) {
            // Frames wanting a larger room than the decoding serves stay queued for another read.
            // A failure, with its null picture, reaches every frame that wanted this student.
            if (wanted->student == reading.student && serves(photo.picture, reading.room, wanted->room)) {
                ready.append(std::move(*wanted));
                wanted = m_wanted.erase(wanted);
            } else {
                ++wanted;
            }
        }
        // The file takes no write now, as after a list that found it damaged.
        if (photo.damaged)
            emit damageFound(photo.failure);
        for (const Wanted &wanted : ready)
            wanted.show(photo.picture, photo.failure);
    }
    // m_reading was cleared above, so the next queued request starts here.
    startNextRead();
}
