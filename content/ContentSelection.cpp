/*
 * Keeps the current subject, lesson and point in the application object consistent, clearing each
 * level below one that changes, and checks whether a stored number fits the int those fields hold.
 */
#include "ContentSelection.h"

#include "application/CPellorApp.h"

#include <limits>

namespace ContentSelection {

void setSubject(int kemuId)
{
    CPellorApp &app = theApp();
    // Setting the same subject again keeps its lesson and point current.
    if (app.m_nKemuID != kemuId) {
        app.m_nKeshiID = -1;
        app.m_nZhishidianID = -1;
    }
    app.m_nKemuID = kemuId;
}

void setLesson(int keshiId)
{
    CPellorApp &app = theApp();
    if (app.m_nKeshiID != keshiId)
        app.m_nZhishidianID = -1;
    app.m_nKeshiID = keshiId;
}

bool canBeCurrent(qint64 number)
{
    // Example: 2147483648 and -1 are refused, 0 and 2147483647 accepted.
    return number >= 0 && number <= std::numeric_limits<int>::max();
}

QString lessonCannotBeCurrentText(qint64 number)
{
    return QStringLiteral("课时 %1 的编号不在 0 到 %2 之间，不能选为当前课时，"
                          "“本课知识点”和“选择问题”两页不会列出它的内容。它的题目可以编辑，它也可以删除。")
        .arg(number)
        .arg(std::numeric_limits<int>::max());
}

QString pointCannotBeCurrentText(qint64 number)
{
    return QStringLiteral("知识点 %1 的编号不在 0 到 %2 之间，不能选为当前知识点，"
                          "“选择问题”页不会列出它的问题。它可以编辑、删除，也可以全屏讲解。")
        .arg(number)
        .arg(std::numeric_limits<int>::max());
}

} // namespace ContentSelection
