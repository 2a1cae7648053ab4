#pragma once

#include <QString>

// The current subject, lesson and knowledge point that the question browser's pages share
// through the application object. A lesson belongs to its subject and a point to its
// lesson, so choosing another subject or lesson leaves nothing beneath it current (-1)
// until the page of that level loads or is clicked.
namespace ContentSelection {

void setSubject(int kemuId);
void setLesson(int keshiId);

// Whether a lesson or point of that number can be current: the application object holds the
// current lesson and point as int, -1 and below for none. Another program may have numbered a
// row past that; the row is listed and acted on as it is, only it cannot be chosen.
bool canBeCurrent(qint64 number);
// What a click on such a row says, naming it: it is not chosen, and what can be done with it.
QString lessonCannotBeCurrentText(qint64 number);
QString pointCannotBeCurrentText(qint64 number);

} // namespace ContentSelection
