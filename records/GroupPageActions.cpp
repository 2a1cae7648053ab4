#include "GroupPageActions.h"

#include "CStuAddBanjiDlg.h"
#include "CStuEditXueqiDlg.h"
#include "CStudentAddxueqiDlg.h"
#include "RecordsPage.h"

#include "core/RosterFile.h"

#include "platform/base/NumberText.h"
#include "platform/gui/Prompt.h"

namespace GroupPageActions {

std::optional<int> ImportGroup(RecordsPage &page)
{
    CStuAddBanjiDlg dlg(&page);
    std::optional<int> imported;
    // Stored at "确定": a roster that cannot be read, a group of that year and name, or a
    // failure keeps the dialog with what was typed, to try again or to cancel.
    dlg.setAcceptCheck([&] {
        RosterFile roster;
        if (!dlg.m_strRosterPath.isEmpty()) {
            QString error;
            std::optional<RosterFile> read = RosterFile::read(dlg.m_strRosterPath, &error);
            if (!read) {
                Prompt::app(error);
                return false;
            }
            roster = *read;
        }
        const SemesterKey first { dlg.m_nYear, dlg.m_strGroup, dlg.m_strSemester };
        StudentStore::ImportResult result;
        if (!page.Stored(
                [&] {
                    result = page.store().importGroup(first, roster.names, roster.gender(), roster.lines);
                },
                QStringLiteral("导入小组失败")))
            return false;
        if (result.outcome == StudentStore::Outcome::Duplicate) {
            Prompt::app(QStringLiteral("已经存在此小组，只需为此小组增加新的学期即可"));
            return false;
        }
        imported = result.groupId;
        return true;
    });
    dlg.exec();
    return imported;
}

std::optional<NewSemester> AddSemester(
    RecordsPage &page, const std::optional<GroupSelection::Row> &selected, int currentGroupId)
{
    if (!selected) {
        Prompt::app(QStringLiteral("请选择一个小组"));
        return std::nullopt;
    }
    CStudentAddxueqiDlg dlg(&page);
    dlg.m_strYear = selected->year;
    dlg.m_strGroup = selected->group;
    dlg.m_strSemester = QStringLiteral("新学期的名字");
    std::optional<NewSemester> added;
    // Stored at "确定": a semester the group has already, or a failure, keeps the dialog with
    // the name typed.
    dlg.setAcceptCheck([&] {
        const SemesterKey key { NumberText::toInt(selected->year), selected->group, dlg.m_strSemester };
        int groupId = currentGroupId;
        StudentStore::SemesterResult result;
        if (!page.Stored(
                [&] {
                    const StudentStore store = page.store();
                    // The semester belongs to the group the teacher selected, whichever group
                    // was current, so its row, its number and its roster copy agree.
                    const std::optional<SemesterRecord> row = store.semester(selected->id);
                    if (row && row->groupId)
                        groupId = *row->groupId;
                    result = store.addSemester(key, groupId);
                },
                QStringLiteral("增加新学期失败")))
            return false;
        if (result.outcome == StudentStore::Outcome::Duplicate) {
            Prompt::app(QStringLiteral("已经存在此学期，新从新设计新学期的名字"));
            return false;
        }
        added = NewSemester { groupId, result.classId };
        return true;
    });
    dlg.exec();
    return added;
}

std::optional<GroupSelection::Row> EditSemester(
    RecordsPage &page, const std::optional<GroupSelection::Row> &selected)
{
    if (!selected) {
        Prompt::app(QStringLiteral("您还没有选择需要编辑的项目"));
        return std::nullopt;
    }
    CStuEditXueqiDlg dlg(&page);
    dlg.m_nYear = NumberText::toInt(selected->year);
    dlg.m_strGroup = selected->group;
    dlg.m_strSemester = selected->semester;
    // Stored at "确定": a failure keeps the dialog with what was typed. The row the dialog
    // showed is the row renamed, even when another one is current.
    dlg.setAcceptCheck([&] {
        return page.Stored(
            [&] {
                page.store().updateSemester(selected->id, { dlg.m_nYear, dlg.m_strGroup, dlg.m_strSemester });
            },
            QStringLiteral("编辑数据失败"));
    });
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    GroupSelection::Row row = *selected;
    row.year = NumberText::fromInt(dlg.m_nYear);
    row.group = dlg.m_strGroup;
    row.semester = dlg.m_strSemester;
    return row;
}

bool DeleteSemester(RecordsPage &page, const std::optional<GroupSelection::Row> &selected)
{
    if (Prompt::box(&page, QStringLiteral("删除会导致与之对应的成绩表不可用， 是否确定删除"),
            QStringLiteral("删除信息"), Prompt::OkCancel, Prompt::NoIcon)
        != Prompt::Ok)
        return false;
    if (!selected) {
        Prompt::app(QStringLiteral("请选择要删除的内容，请谨慎选择，以免误删信息"));
        return false;
    }
    return page.Stored([&] { page.store().deleteSemester(selected->id); }, QStringLiteral("删除数据失败"));
}

bool StoreTicks(RecordsPage &page, const QList<GroupSelection::Row> &rows)
{
    QList<QPair<int, bool>> ticks;
    for (const GroupSelection::Row &row : rows)
        ticks.append({row.id, row.ticked});
    return page.Stored([&] { page.store().setTicks(ticks); }, RecordsPage::readFailedCaption());
}

} // namespace GroupPageActions
