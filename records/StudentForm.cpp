/*
 * Builds the student add and edit dialog from a Layout. Labels, edits, a gender box, a note box, a
 * read-only photo path with a browse button and a photo preview are placed in dialog units through
 * DialogTemplate. Values move between the widgets and the m_ members in DoDataExchange, run by
 * UpdateData. Each non-spontaneous showing puts the frame back in place, lets the subclass's
 * OnInitDialog fill the members, and shows the preview. OK checks the gender text, then takes and
 * checks the fields and the name before accepting. Browsing reads the chosen file once and keeps
 * its bytes only when the preview can show them.
 */
#include "StudentForm.h"

#include "PhotoFrame.h"
#include "RequiredName.h"

#include "platform/base/RegularFile.h"
#include "platform/gui/DataExchange.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Picture.h"
#include "platform/gui/Prompt.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Item 0 of the gender box.
const QString kMale = QStringLiteral("男");
// In dialog units: the labels' margin, and the left edge of the fields beside them.
constexpr int kLabelMargin = 4;
constexpr int kFieldLeft = 47;

// The graduation message keeps the line ends it has always been stored with.
void exchangeNote(DataExchange &dx, QPlainTextEdit *edit, QString &note)
{
    // Once the exchange has failed, the note is left untouched in both directions.
    if (dx.failed())
        return;
    // Saving turns each \n of the edit into \r\n, and loading turns them back. For example, a
    // stored "a\r\nb" shows as two lines and is stored again as "a\r\nb".
    if (dx.saving())
        note = edit->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    else
        edit->setPlainText(QString(note).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

} // namespace

StudentForm::StudentForm(QWidget *parent, const Layout &layout)
    : ExchangeDialog(parent)
    , m_layout(layout)
{
    setWindowTitle(layout.caption);
    // Every coordinate below is in dialog units of 8-point MS Shell Dlg, which the template turns
    // into pixels for this window.
    const DialogTemplate tmpl(this, QStringLiteral("MS Shell Dlg"), 8, layout.size.width(), layout.size.height());
    // The labels at the window's left edge keep a margin, short of their fields: no frame
    // covers their first character.
    auto label = [&](const QString &text, int x, int y, int w, int h) {
        // Worked through for 学号 at x 0, width 25: left is max(0, 4) = 4 and the width is min(25,
        // 47 − 1 − 4 = 42) = 25, so the label ends at 29, before its field at 47.
        const int left = qMax(x, kLabelMargin);
        tmpl.place(new QLabel(text, this), left, y, qMin(w, kFieldLeft - 1 - left), h);
    };

    label(QStringLiteral("学号："), 0, 23, 25, 8);
    m_editNumber = tmpl.addEdit(this, IDC_NUMBER, 47, 20, 80, 14);
    label(QStringLiteral("姓名："), 0, 48, 25, 8);
    m_editName = tmpl.addEdit(this, IDC_NAME, 47, 47, 79, 14);
    label(QStringLiteral("性别："), 0, 76, 25, 8);
    m_comboGender = new QComboBox(this);
    m_comboGender->setObjectName(QStringLiteral("combo%1").arg(IDC_GENDER));
    // Editable, so the teacher can type, but typed text is never added as an item; OnBnClickedOk
    // refuses any text that is not one of the two items.
    m_comboGender->setEditable(true);
    m_comboGender->setInsertPolicy(QComboBox::NoInsert);
    // Index 0 is male and 1 is female; selectGender is given these indexes.
    m_comboGender->insertItem(0, kMale);
    m_comboGender->insertItem(1, QStringLiteral("女"));
    tmpl.place(m_comboGender, 47, 74, 48, 14);
    label(QStringLiteral("地址："), 0, 113, 25, 8);
    m_editAddress = tmpl.addEdit(this, IDC_ADDRESS, 47, 112, 298, 14);
    label(QStringLiteral("联系方式："), 0, 141, 41, 8);
    m_editContact = tmpl.addEdit(this, IDC_CONTACT, 47, 140, 297, 14);
    label(QStringLiteral("毕业寄语："), 0, 169, 41, 8);
    m_editNote = new QPlainTextEdit(this);
    m_editNote->setObjectName(QStringLiteral("edit%1").arg(IDC_NOTE));
    // The note's height is one of the things the two templates differ in.
    tmpl.place(m_editNote, 47, 168, 297, layout.noteHeight);
    const QRect &pathLabel = layout.pathLabel;
    label(QStringLiteral("照片："), pathLabel.x(), pathLabel.y(), pathLabel.width(), pathLabel.height());
    m_editPhotoPath = tmpl.addEdit(this, IDC_PHOTO_PATH, layout.path.x(), layout.path.y(), layout.path.width(),
                                   layout.path.height());
    // Read-only: the path changes only through browsing, which checks the file first.
    m_editPhotoPath->setReadOnly(true);
    QPushButton *browse = tmpl.addButton(this, IDC_BROWSE, QStringLiteral("..."), layout.browse.x(),
                                         layout.browse.y(), layout.browse.width(), layout.browse.height());
    // The frame draws m_picture, so the preview shows whatever that member holds.
    m_staticPhoto = new PhotoFrame(m_picture, this);
    m_staticPhoto->setObjectName(QStringLiteral("static%1").arg(IDC_PHOTO));
    // Kept in pixels so that each showing can put the frame back where the template places it.
    m_photoRect = tmpl.toPixels(layout.photo.x(), layout.photo.y(), layout.photo.width(), layout.photo.height());
    m_staticPhoto->setGeometry(m_photoRect);
    QPushButton *ok = tmpl.addButton(this, IDOK_BUTTON, layout.okCaption, 101, layout.buttonY, 50, 14);
    // Default, so Enter in a field presses OK and goes through its checks.
    ok->setDefault(true);
    QPushButton *cancel = tmpl.addButton(this, IDCANCEL_BUTTON, layout.cancelCaption, 464, layout.buttonY, 50, 14);

    connect(browse, &QPushButton::clicked, this, &StudentForm::OnBnClickedBrowsePhoto);
    connect(ok, &QPushButton::clicked, this, &StudentForm::OnBnClickedOk);
    // Cancel rejects without any exchange, so the members keep what the page filled in.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

StudentForm::~StudentForm() = default;

QString StudentForm::photoFilter()
{
    QStringList suffixes;
    // Suffixes are lowered and then deduplicated, so a format listed in both cases appears once.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        suffixes << QString::fromLatin1(format).toLower();
    suffixes.removeDuplicates();
    QStringList ordered;
    // What phones, cameras and screenshots give first.
    for (const char *common : {"jpg", "jpeg", "png", "bmp", "gif", "webp"}) {
        // removeAll counts what it took, so a common suffix moves to the front only when the
        // reader supports it. For example, supported {bmp, png, jpg, svg} gives jpg, png, bmp,
        // then svg.
        if (suffixes.removeAll(QLatin1String(common)) > 0)
            ordered << QLatin1String(common);
    }
    QStringList patterns;
    // Each suffix is listed twice, for example "*.png *.PNG".
    for (const QString &suffix : ordered + suffixes)
        patterns << QStringLiteral("*.") + suffix << QStringLiteral("*.") + suffix.toUpper();
    return QStringLiteral("图片文件(%1)").arg(patterns.join(u' '));
}

namespace {

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    // An empty path, or one that will not open, gives an empty array; the preview then judges it
    // as it would any other bytes.
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString StudentForm::notAPictureMessage(const QString &path)
{
    // The path is shown with the platform's own separators.
    return QStringLiteral("%1 不是能显示的图片，不能用作照片，请另选一张照片。").arg(QDir::toNativeSeparators(path));
}

QString StudentForm::notAFileMessage(const QString &path)
{
    return QStringLiteral("%1 不是普通文件，读不出图片，不能用作照片，请另选一张照片。")
        .arg(QDir::toNativeSeparators(path));
}

QString StudentForm::tooLargeMessage(const QString &path)
{
    return QStringLiteral("%1 图片太大，无法显示，不能用作照片，请把它缩小后再选，或另选一张照片。")
        .arg(QDir::toNativeSeparators(path));
}

QSize StudentForm::photoRoom(const Layout &layout, qreal devicePixelRatio)
{
    // Static, with no window to take a font from: the template font is built from the installed
    // family, so the units match those of a form.
    const DialogTemplate units(
        DialogTemplate::templateFont(DialogTemplate::installedFamily(QStringLiteral("MS Shell Dlg")), 8));
    // As the frame's room: from its left edge to the form's right edge, and its height.
    const QRect frame = units.toPixels(layout.photo.x(), layout.photo.y(), layout.photo.width(), layout.photo.height());
    // For example, a form 800 pixels wide with the frame at x 600 gives a room 200 pixels wide, as
    // tall as the frame.
    const QSize room(units.toPixelsX(layout.size.width()) - frame.x(), frame.height());
    // Scaled into device pixels; for example, 200×150 at a ratio of 1.5 becomes 300×225.
    return (QSizeF(room) * devicePixelRatio).toSize();
}

StudentRecord StudentForm::record() const
{
    StudentRecord student;
    // The photo is not part of the record; the page takes it from m_chosenPhoto.
    student.number = m_nNumber;
    student.name = m_strName;
    student.gender = m_strGender;
    student.address = m_strAddress;
    student.contact = m_strContact;
    student.note = m_strNote;
    return student;
}

void StudentForm::DoDataExchange(DataExchange &dx)
{
    dx.number(m_editNumber, m_nNumber);
    // With rangeCheckedAtOnce, a number outside 1 to maxNumber is reported straight after it is
    // read, before the other fields are exchanged; without it, the check comes only after every
    // field.
    if (m_layout.rangeCheckedAtOnce)
        dx.range(m_editNumber, m_nNumber, 1, m_layout.maxNumber);
    dx.text(m_editName, m_strName);
    dx.text(m_editAddress, m_strAddress);
    dx.text(m_editContact, m_strContact);
    exchangeNote(dx, m_editNote, m_strNote);
    dx.text(m_editPhotoPath, m_strPhotoPath);
    if (!m_layout.rangeCheckedAtOnce)
        dx.range(m_editNumber, m_nNumber, 1, m_layout.maxNumber);
}

void StudentForm::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, for example restoring from the taskbar;
    // refilling the members then would overwrite what the teacher typed.
    if (!event->spontaneous()) {
        m_staticPhoto->setGeometry(m_photoRect);
        // The subclass fills the members before the preview is shown, so the photo it loaded is
        // the one drawn.
        OnInitDialog();
        m_staticPhoto->ShowPicture();
    }
    ExchangeDialog::showEvent(event);
}

void StudentForm::selectGender(int index)
{
    m_comboGender->setCurrentIndex(index);
}

QString StudentForm::genderMessage()
{
    return QStringLiteral("性别只能是“男”或“女”，请从列表中选择。");
}

void StudentForm::OnBnClickedOk()
{
    // What the box shows is what is stored; typing into it selects no item, so the text
    // itself counts, and it must be one of the items.
    const QString shown = m_comboGender->currentText().trimmed();
    // An exact match after trimming: " 男 " passes as 男, while any other text, or an empty box, is
    // refused and focus returns to the box.
    if (m_comboGender->findText(shown, Qt::MatchExactly) < 0) {
        Prompt::box(this, genderMessage());
        m_comboGender->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Set before UpdateData, because DoDataExchange never exchanges the gender box.
    m_strGender = shown;
    // A field that fails the exchange stops here without accepting. The blank-name check runs only
    // after every field was taken.
    if (!UpdateData(true) || RequiredName::refused(m_editName, m_strName, RequiredName::studentMessage()))
        return;
    accept();
}

void StudentForm::OnBnClickedBrowsePhoto()
{
    // A field that does not pass is reported; the photo can still be chosen.
    UpdateData(true);
    // An empty result means the chooser was cancelled.
    const QString chosen = Prompt::openFileName(this, QString(), QString(), photoFilter());
    // Cancelled or refused, the photo shown stays, and so does what OK stores: the one
    // chosen before, or in the edit form the stored one.
    if (!chosen.isEmpty() && !RegularFile::exists(chosen)) {
        // A pipe or a device chosen by mistake: reading it could wait for ever.
        Prompt::box(this, notAFileMessage(chosen));
    } else if (!chosen.isEmpty()) {
        const QByteArray bytes = readWhole(chosen);
        // The same bytes that are shown are the ones kept, so a file changed or deleted after
        // choosing does not change what OK stores.
        switch (m_staticPhoto->ShowChosenPhoto(bytes)) {
        case Picture::Failure::None:
            m_strPhotoPath = chosen;
            m_chosenPhoto = bytes;
            break;
        case Picture::Failure::TooLarge:
            Prompt::box(this, tooLargeMessage(chosen));
            break;
        case Picture::Failure::NotAPicture:
            Prompt::box(this, notAPictureMessage(chosen));
            break;
        }
    }
    // Writes the members back to the fields, so the read-only path edit shows the newly chosen
    // file.
    UpdateData(false);
}
