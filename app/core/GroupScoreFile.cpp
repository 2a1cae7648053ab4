#include "GroupScoreFile.h"

#include "Points.h"
#include "SaveJournal.h"

#include "platform/base/AtomicTextFile.h"
#include "platform/base/NumberText.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/TextCodec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace GroupScoreFile {

namespace {

const QChar kTab = u'\t';

bool isPadding(QChar c)
{
    return c == u'\t' || c == u' ' || c == QChar(0x3000);
}

// The folder text names a folder whether or not it ends with a separator.
QString pathIn(const QString &scoreDir, const QString &fileName)
{
    const QString folder = ProgramFolder::asFolder(scoreDir);
    return folder + fileName;
}

// The whole text, blanks around it aside, is an integer.
bool isWholeInt(const QString &text)
{
    const QString t = text.trimmed();
    int value = 0;
    return !t.isEmpty() && NumberText::scanInt(t, 0, value) == t.size();
}

void parseLines(const QStringList &lines, int basicScore, RollCallTables &t, int g);

QString trimPadding(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isPadding(text.at(begin)))
        ++begin;
    while (end > begin && isPadding(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString withoutTrailingPadding(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isPadding(text.at(end - 1)))
        --end;
    return text.left(end);
}

bool isBlank(const QString &line)
{
    return trimPadding(line).isEmpty();
}

// A field as a spreadsheet may have saved it: blanks around it and double quotes around it
// aside, a doubled quote inside standing for one.
QString spreadsheetField(const QString &text)
{
    QString field = trimPadding(text);
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
        field = field.mid(1, field.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return field;
}

// Line 2's fields, each as a spreadsheet may have saved it, and no empty field after the last.
QStringList line2Fields(const QString &line2)
{
    QStringList fields = line2.split(kTab);
    for (QString &field : fields)
        field = spreadsheetField(field);
    while (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

// A student line whose name a spreadsheet put in double quotes, the name without them; any
// other line as it is.
QString withNameUnquoted(const QString &line)
{
    const qsizetype tab = line.indexOf(kTab);
    const QString name = trimPadding(tab < 0 ? line : line.left(tab));
    if (name.size() < 2 || !name.startsWith(u'"') || !name.endsWith(u'"'))
        return line;
    return spreadsheetField(name) + (tab < 0 ? QString() : line.mid(tab));
}

// The line as written: a name that would read as quoted is quoted, so it reads back as itself.
QString withNameQuotedIfNeeded(const QString &line)
{
    const qsizetype tab = line.indexOf(kTab);
    const QString name = tab < 0 ? line : line.left(tab);
    if (withNameUnquoted(name) == name)
        return line;
    return u'"' + QString(name).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"'
        + (tab < 0 ? QString() : line.mid(tab));
}

// The fields of line 2 of a roster never saved: "0".
bool isFreshLine2(const QStringList &line2Fields)
{
    return line2Fields == QStringList{QStringLiteral("0")};
}

} // namespace

QString groupFileName(int groupNumber)
{
    return QStringLiteral("课堂成绩%1.txt").arg(groupNumber);
}

QString summaryFileName()
{
    return QStringLiteral("课堂成绩.xls");
}

QString recordFileName()
{
    return QStringLiteral("课堂成绩.journal");
}

QString badGroupCountMessage()
{
    return QStringLiteral("小组数目 不合理，请重新设置");
}

QStringList readLines(const QByteArray &bytes)
{
    // The one detection rule of every reader: a roster saved as UTF-8 by today's editors,
    // with or without its mark, reads as such, not as the Chinese code page.
    return TextCodec::splitLines(TextCodec::decodeDetected(bytes));
}

bool hasGroupFileHeader(const QStringList &lines)
{
    if (lines.isEmpty())
        return true;
    if (lines.size() < 2 || !isWholeInt(lines.at(0)))
        return false;
    const QStringList fields = line2Fields(lines.at(1));
    if (isFreshLine2(fields))
        return true;
    if (fields.size() != 3 || !isWholeInt(fields.at(0)) || fields.at(1) != u"总成绩")
        return false;
    const QString &total = fields.at(2);
    double value = 0;
    return !total.isEmpty() && NumberText::scanDouble(total, 0, value) == total.size();
}

void parseGroup(const QByteArray &bytes, int basicScore, RollCallTables &t, int g)
{
    parseLines(readLines(bytes), basicScore, t, g);
}

namespace {

void parseLines(const QStringList &lines, int basicScore, RollCallTables &t, int g)
{
    if (g < 0 || g >= RollCallTables::kMaxGroups)
        return;
    t.clearGroup(g);
    const int declaredCount = NumberText::toInt(lines.value(0));
    const QString line2 = lines.value(1);
    const QStringList fields = line2Fields(line2);
    const bool fresh = isFreshLine2(fields);

    // A blank line is no student, and the names after it are still the group's. Line 1
    // decides how many students are called on, but never more than were read; the lines after
    // them are kept: of a fresh roster its names, of a saved file every line as it is.
    QStringList studentLines;
    QStringList keptLines;
    if (fresh) {
        for (qsizetype i = 2; i < lines.size(); ++i) {
            if (!isBlank(lines.at(i)))
                studentLines << lines.at(i);
        }
        keptLines = studentLines.mid(std::max(declaredCount, 0));
    } else {
        t.m_nLessonCount[g] = line2.contains(kTab) ? NumberText::toInt(fields.value(0)) : 0;
        qsizetype i = 2;
        for (; i < lines.size() && studentLines.size() < declaredCount; ++i) {
            if (!isBlank(lines.at(i)))
                studentLines << lines.at(i);
        }
        keptLines = lines.mid(i);
    }
    const int count = std::clamp(declaredCount, 0, static_cast<int>(studentLines.size()));
    double groupScore = 0;
    for (int i = 0; i < count; ++i) {
        // A TAB or blanks a spreadsheet left after the total are no part of it.
        const QString line
            = withNameUnquoted(fresh ? studentLines.at(i) : withoutTrailingPadding(studentLines.at(i)));
        double total = 0;
        QString name = line;
        if (!fresh) {
            // A saved line is the name, TAB, TAB, the total; a line without a TAB is a name
            // the teacher typed in, with no score yet.
            const qsizetype tab = line.indexOf(kTab);
            if (tab >= 0) {
                name = line.left(tab);
                total = NumberText::toDouble(spreadsheetField(line.mid(line.lastIndexOf(kTab) + 1)));
            }
        }
        // A total beyond a score's limits reads as the limit. The group score is truncated
        // after every line and held at the limits only when shown, so a sum that passes a
        // limit on the way is still exact (a double is exact far beyond any group's sum).
        const double credited = Points::withinLimits(total) + basicScore;
        t.m_vecRawLines[g] << line;
        t.m_vecNames[g] << name;
        t.m_vecTotalScore[g] << static_cast<qint64>(std::trunc(credited));
        t.m_vecLessonScore[g] << basicScore;
        groupScore = std::trunc(groupScore + credited);
    }
    t.m_nGroupScore[g] = static_cast<qint64>(groupScore);
    t.m_nGroupCount[g] = count;
    t.m_nCreditedScore[g] = basicScore;
    t.m_vecKeptLines[g] = keptLines;
    t.m_bLoaded[g] = true;
}

} // namespace

QString groupBlock(const RollCallTables &t, int g)
{
    if (g < 0 || g >= RollCallTables::kMaxGroups)
        return {};
    // Never more students than the tables hold, whatever the count says.
    const int count = static_cast<int>(std::min<qsizetype>(
        {static_cast<qsizetype>(std::max(t.m_nGroupCount[g], 0)), t.m_vecRawLines[g].size(),
         t.m_vecTotalScore[g].size()}));
    QString block;
    block.reserve(32 + count * 24);
    block += QString::number(count) + u'\n';
    block += QString::number(Points::add(t.m_nLessonCount[g], 1)) + QStringLiteral("\t总成绩\t")
        + QString::number(t.groupScore(g)) + u'\n';
    for (int i = 0; i < count; ++i) {
        QString line = t.m_vecRawLines[g].at(i);
        if (t.m_nLessonCount[g] != 0) {
            // The old total goes; a line without one is all name.
            const qsizetype lastTab = line.lastIndexOf(kTab);
            if (lastTab >= 0)
                line.truncate(lastTab);
        }
        block += withNameQuotedIfNeeded(trimPadding(line));
        block += QStringLiteral("\t\t");
        block += QString::number(t.totalScore(g, i + 1));
        block += u'\n';
    }
    for (const QString &kept : t.m_vecKeptLines[g])
        block += kept + u'\n';
    return block;
}

namespace {

// The summary's line in the place of a group left out of the lesson.
QString leftOutLine(int groupNumber)
{
    return QStringLiteral("第%1组：%2 没有读入，本节课没有记分\n").arg(groupNumber).arg(groupFileName(groupNumber));
}

} // namespace

QString summaryText(const RollCallTables &t, int numOfClass)
{
    QString text;
    for (int g = 0; g < numOfClass && g < RollCallTables::kMaxGroups; ++g)
        text += QStringLiteral("\n\n\n") + (t.m_bLoaded[g] ? groupBlock(t, g) : leftOutLine(g + 1));
    return text;
}

QByteArray encodeForFile(const QString &text)
{
    QString crlf;
    crlf.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        if (c == u'\n')
            crlf += u'\r';
        crlf += c;
    }
    return TextCodec::encodeGb18030(crlf);
}

namespace {

// Every file a save may write.
QStringList scoreFileNames()
{
    QStringList names { summaryFileName() };
    for (int n = 1; n <= RollCallTables::kMaxGroups; ++n)
        names << groupFileName(n);
    return names;
}

bool isScoreFileName(const QString &name) { return scoreFileNames().contains(name); }

QString saveUnfinishedMessage(const QString &recordPath)
{
    return QStringLiteral("成绩文件夹里有一次没有做完的“保存并退出”的记录：\n") + recordPath
        + QStringLiteral(
            "\n它补完以前不读入小组，免得有的小组少记那节课。请让成绩文件都能写入，然后重新启动程序，"
            "程序会先补完那次保存。");
}

} // namespace

LoadResult load(const QString &scoreDir, int numOfClass, int basicScore, RollCallTables &tables)
{
    if (!RollCallSettings::kGroupsRange.holds(numOfClass))
        return {LoadStatus::BadGroupCount, badGroupCountMessage(), 0, {}};
    // While a save is not finished some files hold its lesson and some do not: a lesson begun
    // on them would lose that one for the others, its save putting its own record in place.
    const QString folder = ProgramFolder::asFolder(scoreDir);
    if (SaveJournal::pending(folder, recordFileName(), isScoreFileName))
        return { LoadStatus::SaveUnfinished, saveUnfinishedMessage(folder + recordFileName()), 0, {} };
    tables.clearAll();
    tables.m_nGroupsAsked = numOfClass;
    QStringList unrecognised;
    for (int n = 1; n <= numOfClass; ++n) {
        const QString path = pathIn(scoreDir, groupFileName(n));
        QFile file(path);
        // The file must be a regular file (a pipe would block the start, a folder is no
        // roster). One that may not be written is still read: the save names it.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return {LoadStatus::OpenFailed, path + QStringLiteral(" 读取失败，请检查此文件，或小组数目设置不合理"),
                    n - 1, unrecognised};
        const QByteArray bytes = file.readAll();
        const QStringList lines = readLines(bytes);
        // A list of names alone would lose its first two names to the count and lesson lines
        // at the next save: such a file is reported and left as it is.
        if (hasGroupFileHeader(lines)) {
            parseLines(lines, basicScore, tables, n - 1);
            tables.m_fileBytes[n - 1] = bytes;
        } else {
            unrecognised << path;
        }
    }
    return {LoadStatus::Loaded, {}, numOfClass, unrecognised};
}

QStringList save(const QString &scoreDir, RollCallTables &tables, PartlySaved *partly)
{
    // Nothing loaded, nothing written: not even the summary.
    if (!tables.hasLoadedGroup())
        return {};
    // Each block is built and encoded once: the summary is the same blocks, each after three
    // empty lines, and the encoding works character by character.
    QList<QByteArray> blocks(RollCallTables::kMaxGroups);
    QByteArray summary;
    const QByteArray gap = encodeForFile(QStringLiteral("\n\n\n"));
    const int places = tables.summaryPlaces();
    for (int g = 0; g < RollCallTables::kMaxGroups; ++g) {
        if (tables.m_bLoaded[g])
            blocks[g] = encodeForFile(groupBlock(tables, g));
        if (g < places)
            summary += gap + (tables.m_bLoaded[g] ? blocks.at(g) : encodeForFile(leftOutLine(g + 1)));
    }

    // The lesson goes into the summary and every group read, or into none of them: a group
    // left without it would stay a lesson behind for good.
    QList<std::pair<QString, QByteArray>> files{{summaryFileName(), summary}};
    for (int g = 0; g < RollCallTables::kMaxGroups; ++g) {
        if (tables.m_bLoaded[g])
            files.append({groupFileName(g + 1), blocks.at(g)});
    }
    const QString folder = ProgramFolder::asFolder(scoreDir);
    const SaveJournal::Outcome outcome = SaveJournal::replaceAll(folder, recordFileName(), files);
    for (int g = 0; g < RollCallTables::kMaxGroups; ++g) {
        const QString path = folder + groupFileName(g + 1);
        if (tables.m_bLoaded[g] && (outcome.failures.isEmpty() || outcome.holding.contains(path)))
            tables.m_fileBytes[g] = blocks.at(g);
    }
    if (partly)
        *partly = {outcome.holding, outcome.lacking};
    QStringList failures;
    for (const SaveJournal::Failure &failure : outcome.failures)
        failures << failure.text();
    return failures;
}

QString changedSinceCutShortQuestion(const QStringList &paths)
{
    return QStringLiteral("上次“保存并退出”没有做完（程序被中断）。以下成绩文件在那以后被改过或删掉了：\n")
        + paths.join(u'\n')
        + QStringLiteral("\n是否用那节课的成绩覆盖这些文件？选“是”覆盖，文件里的改动会丢失；"
                         "选“否”保留这些文件现在的样子，它们不补记那节课，其余文件照样补写。");
}

QString finishInterruptedSave(
    const QString &scoreDir, const std::function<bool(const QStringList &)> &overwrite)
{
    const QString folder = ProgramFolder::asFolder(scoreDir);
    const QStringList names = scoreFileNames();
    const SaveJournal::Recovery recovery
        = SaveJournal::finish(folder, recordFileName(), isScoreFileName, overwrite);
    // What replacements cut short left beside the files goes, whatever the record said.
    AtomicTextFile::removeLeftovers(folder, names + QStringList{recordFileName()});

    QStringList failures;
    for (const SaveJournal::Failure &failure : recovery.failures)
        failures << failure.text();
    const QString cutShort = QStringLiteral("上次“保存并退出”没有做完（程序被中断）");
    const QString kept = recovery.kept.isEmpty()
        ? QString()
        : QStringLiteral("以下文件在那以后被改过或删掉了，按你的选择保留了现在的样子，没有补记那节课：\n")
            + recovery.kept.join(u'\n');
    switch (recovery.result) {
    case SaveJournal::Recovery::Result::Finished:
        if (recovery.written.isEmpty() && kept.isEmpty())
            return {};
        if (kept.isEmpty()) {
            return cutShort
                + QStringLiteral("。现在已经补写了以下文件，所有小组的成绩文件和汇总表都记有那节课了：\n")
                + recovery.written.join(u'\n');
        }
        return cutShort + u'。'
            + (recovery.written.isEmpty()
                    ? QString()
                    : QStringLiteral("现在已经补写了以下文件：\n") + recovery.written.join(u'\n') + u'\n')
            + kept;
    case SaveJournal::Recovery::Result::Undone:
        return cutShort + QStringLiteral("，而以下文件现在不能写入，无法补写：\n") + failures.join(u'\n')
            + QStringLiteral("\n已经把其余文件恢复成那次保存以前的样子：那节课没有记入任何小组。")
            + (kept.isEmpty() ? QString() : u'\n' + kept);
    case SaveJournal::Recovery::Result::Stuck:
        return cutShort + QStringLiteral("，现在既不能补写，也不能恢复。以下文件不能写入：\n")
            + failures.join(u'\n') + QStringLiteral("\n记有那节课的文件：\n") + recovery.holding.join(u'\n')
            + QStringLiteral("\n没有记入那节课的文件：\n") + recovery.lacking.join(u'\n')
            + (kept.isEmpty() ? QString() : u'\n' + kept)
            + QStringLiteral("\n请检查这些文件后重新启动程序，程序会再试一次。");
    case SaveJournal::Recovery::Result::Damaged:
        return cutShort + QStringLiteral("，但它留下的记录 ") + folder + recordFileName()
            + QStringLiteral(
                " 已经损坏，无法据此补写或恢复，成绩文件都没有改动。各小组的成绩文件可能有的记有那节课、"
                "有的没有：请查看每个文件第2行的上课次数是否一致。");
    case SaveJournal::Recovery::Result::Nothing:
        break;
    }
    return {};
}

QStringList changedSinceRead(const QString &scoreDir, const RollCallTables &tables)
{
    QStringList changed;
    for (int g = 0; g < RollCallTables::kMaxGroups; ++g) {
        if (!tables.m_bLoaded[g])
            continue;
        const QString path = pathIn(scoreDir, groupFileName(g + 1));
        QFile file(path);
        // A file gone loses nothing when written again; a pipe or a folder in its place is
        // the writer's to report.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            continue;
        if (file.readAll() != tables.m_fileBytes.at(g))
            changed << path;
    }
    return changed;
}

QString changedFilesQuestion(const QStringList &paths)
{
    return QStringLiteral("以下成绩文件在本节课中被修改过，和程序读入时不同：\n") + paths.join(u'\n')
        + QStringLiteral("\n是否用本节课的成绩覆盖这些文件？选“否”则不保存任何文件，本节课的成绩仍在窗口中。");
}

QString unrecognisedMessage(const QStringList &paths)
{
    return QStringLiteral("以下成绩文件的前两行不是成绩文件的格式，这些小组没有读入，保存时也不会改写这些文件：\n")
        + paths.join(u'\n')
        + QStringLiteral("\n第1行应是小组人数；第2行应是 0（从未保存过的名单），或者是上课次数、“总成绩”、小组总分，"
                         "三者以 Tab 隔开（保存过的成绩）。例如一份新名单：第1行写人数，第2行写 0，从第3行起每行一个姓名。");
}

QString saveFailureMessage(const QStringList &failures, const PartlySaved &partly)
{
    if (!partly.holding.isEmpty()) {
        return QStringLiteral("本节课只保存了一部分。以下文件出了问题：\n") + failures.join(u'\n')
            + QStringLiteral("\n已经记入本节课的文件：\n") + partly.holding.join(u'\n')
            + QStringLiteral("\n还没有记入本节课的文件：\n") + partly.lacking.join(u'\n')
            + QStringLiteral("\n本节课的成绩仍在窗口中，请检查后再点“保存并退出”。"
                             "如果现在退出，下次启动程序时会把本节课补写进其余文件。");
    }
    return QStringLiteral("以下成绩文件未能保存，本节课的成绩仍在窗口中，请检查后再保存：\n") + failures.join(u'\n')
        + QStringLiteral("\n其余成绩文件也没有改动：本节课还没有记入任何小组。");
}

} // namespace GroupScoreFile
