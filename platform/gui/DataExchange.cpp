/*
 * Moves values between dialog controls and variables in one direction, chosen at construction:
 * when saving, control text is read, checked and stored; otherwise variables are written into the
 * controls as text. The first failed check sets m_failed, shows a message, focuses the control,
 * and turns every later call on the same object into a no-op, so a dialog's sequence of calls
 * stops at the first bad field. range and refuse act only when saving, and check values that
 * number() has already stored.
 */
#include "DataExchange.h"

#include "Prompt.h"

#include "platform/base/NumberText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <climits>
#include <cmath>
#include <limits>

QString DataExchange::integerMessage()
{
    return QStringLiteral("Enter an integer.");
}

QString DataExchange::numberMessage()
{
    return QStringLiteral("Enter a number.");
}

// integerRangeMessage(1, 10) gives "Enter an integer between 1 and 10."
QString DataExchange::integerRangeMessage(int min, int max)
{
    return QStringLiteral("Enter an integer between %1 and %2.").arg(min).arg(max);
}

DataExchange::DataExchange(bool saveAndValidate)
    : m_saving(saveAndValidate)
{
}

namespace {

// The framework's number fields allow spaces and tabs around the number, nothing else.
qsizetype skipSpaces(const QString &text, qsizetype i)
{
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    return i;
}

} // namespace

// Only spaces and tabs may surround the digits: "  42 " gives 42, while "42x" and an empty text
// fail, because the scan either finds no number or stops short of the end.
bool DataExchange::parseInt(const QString &text, int &value)
{
    const qsizetype start = skipSpaces(text, 0);
    int scanned = 0;
    const qsizetype length = NumberText::scanInt(text, start, scanned);
    if (length == 0 || skipSpaces(text, start + length) != text.size())
        return false;
    // scanInt saturates; a number beyond the int range is no integer for the field.
    bool ok = false;
    // The same span is read again at full width: "3000000000" passes scanInt but exceeds INT_MAX
    // here and fails.
    const qlonglong exact = QStringView(text).mid(start, length).toLongLong(&ok);
    if (!ok || exact > INT_MAX || exact < INT_MIN)
        return false;
    value = scanned;
    return true;
}

bool DataExchange::parseDouble(const QString &text, double &value)
{
    const qsizetype start = skipSpaces(text, 0);
    double scanned = 0;
    const qsizetype length = NumberText::scanDouble(text, start, scanned);
    // Infinities and NaN are refused as well as text that is not a number.
    if (length == 0 || skipSpaces(text, start + length) != text.size() || !std::isfinite(scanned))
        return false;
    value = scanned;
    return true;
}

// A control of any other type reads as an empty string, and setControlText ignores it.
QString DataExchange::controlText(const QWidget *control)
{
    if (auto edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (auto label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (auto rich = qobject_cast<const QTextEdit *>(control))
        return rich->toPlainText();
    return {};
}

void DataExchange::setControlText(QWidget *control, const QString &text)
{
    if (auto edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else if (auto combo = qobject_cast<QComboBox *>(control))
        combo->setEditText(text);
    else if (auto label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto plain = qobject_cast<QPlainTextEdit *>(control))
        plain->setPlainText(text);
    else if (auto rich = qobject_cast<QTextEdit *>(control))
        rich->setPlainText(text);
}

void DataExchange::fail(QWidget *control, const QString &message)
{
    m_failed = true;
    Prompt::app(message);
    // With no control, only the message is shown.
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        // Selecting the text lets the next keystrokes replace the bad value.
        if (auto edit = qobject_cast<QLineEdit *>(control))
            edit->selectAll();
    }
}

void DataExchange::text(QWidget *control, QString &value)
{
    if (m_failed)
        return;
    if (m_saving)
        value = controlText(control);
    else
        setControlText(control, value);
}

void DataExchange::number(QWidget *control, int &value)
{
    if (m_failed)
        return;
    if (!m_saving) {
        setControlText(control, QString::number(value));
        return;
    }
    int parsed = 0;
    if (!parseInt(controlText(control), parsed))
        return fail(control, integerMessage());
    value = parsed;
}

// Saving goes through the int reader, so a value outside the int range fails with the integer
// message, while loading writes the full 64-bit value.
void DataExchange::number(QWidget *control, qint64 &value)
{
    if (m_saving) {
        int typed = 0;
        number(control, typed);
        if (!m_failed)
            value = typed;
    } else if (!m_failed) {
        setControlText(control, QString::number(value));
    }
}

void DataExchange::number(QWidget *control, double &value)
{
    if (m_failed)
        return;
    if (!m_saving) {
        // Fifteen significant digits: 0.1 shows as "0.1", not as its longer binary expansion.
        setControlText(control, QString::number(value, 'g', 15));
        return;
    }
    double parsed = 0;
    if (!parseDouble(controlText(control), parsed))
        return fail(control, numberMessage());
    value = parsed;
}

void DataExchange::number(QWidget *control, float &value)
{
    if (m_failed)
        return;
    if (!m_saving) {
        setControlText(control, QString::number(value, 'g', 6));
        return;
    }
    double parsed = 0;
    // A finite number beyond the float range, such as "1e39", is refused instead of becoming
    // infinity.
    if (!parseDouble(controlText(control), parsed) || std::abs(parsed) > std::numeric_limits<float>::max())
        return fail(control, numberMessage());
    value = static_cast<float>(parsed);
}

// A rejection decided by the caller's own check; nothing happens when loading or after an earlier
// failure.
void DataExchange::refuse(QWidget *control, const QString &message)
{
    if (!m_failed && m_saving)
        fail(control, message);
}

// Call after number() stored the value: range(control, 0, 1, 10) fails with "Enter an integer
// between 1 and 10." If parsing already failed, m_failed makes this a no-op.
void DataExchange::range(QWidget *control, int value, int min, int max)
{
    if (m_failed || !m_saving)
        return;
    if (value < min || value > max)
        fail(control, integerRangeMessage(min, max));
}
