/*
 * Tests how ProgramSettings reads the settings file into roll-call values, score weights and a
 * score switch, and how its Take calls write edits back. Every test starts from a fresh
 * TempProgramFolder made in init, so path() names a file that exists only once the test writes it.
 * Loading fills every value from the file or from its default. Each Take call returns an empty
 * string on success or a message on failure, and rewrites only the keys whose values changed
 * through one atomic replacement of the file. The two helpers flatten settings into lists in a
 * fixed order, so one QCOMPARE checks many fields at once.
 */
#include "TestMain.h"

#include "OrdinaryUser.h"
#include "TempProgramFolder.h"

#include "UnreadableFiles.h"

#include "application/ProgramSettings.h"
#include "application/SettingsFile.h"
#include "platform/base/AtomicTextFile.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/TextCodec.h"

#include <QDir>
#include <QSignalSpy>

namespace {

// Relative to the program folder; path() resolves it inside the current test's temporary folder.
const QString kSettings = QStringLiteral("res/set.ini");

// Holds every key the tests read, in plain ASCII with CRLF line ends, so after a save that changes
// one value the expected bytes are this text with that one line replaced.
const QByteArray kFullFile = "[backBrush]\r\n"
                             "backBrush=/pictures/back.bmp\r\n"
                             "[NumOfClass]\r\n"
                             "NumOfClass=3\r\n"
                             "[JiGu]\r\n"
                             "NumOfJiGu=12\r\n"
                             "[Voice]\r\n"
                             "Voice=1\r\n"
                             "[DongHua]\r\n"
                             "ShowDonghua=1\r\n"
                             "[SelectClass]\r\n"
                             "SelectClass=1\r\n"
                             "[Score]\r\n"
                             "BasicScore=2.9\r\n"
                             "WrongScore=-1.5\r\n"
                             "ZhuDongFen=4\r\n"
                             "RightScore=5\r\n"
                             "QuiteRightScore=6\r\n"
                             "MaxScore=95\r\n"
                             "Youxiu=3.5\r\n"
                             "LiangScore=1.25\r\n"
                             "JiayouScore=0.75\r\n"
                             "kuangkeScore=-3\r\n"
                             "ShowScore=0\r\n"
                             "[ScoreDir]\r\n"
                             "studentDirectory=/data/scores/\r\n";

// Order: basic, max, Youxiu, Liang, Jiayou, kuangke, the order the expected lists below are
// written in.
QList<float> weightsOf(const ProgramSettings &settings)
{
    const ScoreWeights w = settings.weights();
    return {w.m_fBasicScore, w.m_fMaxScore, w.m_fYouxiu, w.m_fLiangScore, w.m_fJiayouScore,
            w.m_fKuangkeScore};
}

// The sixth entry is BasicScore(), the whole-number reading of the float m_fBasicScore rather than
// a stored integer; with BasicScore=2.9 in the file it gives 2.
QList<int> wholeNumbersOf(const RollCallSettings &s)
{
    return {s.m_nNumOfClass, s.m_nNumOfJiGu,  s.m_nVoice,      s.m_nShowDonghua, s.m_nSelectClass,
            s.BasicScore(),  s.m_nWrongScore, s.m_nZhuDongFen, s.m_nRightScore,  s.m_nQuiteRightScore};
}

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every slot, so no test sees a settings file or permissions left by another.
    void init() { m_folder = std::make_unique<TempProgramFolder>(); }
    void cleanup()
    {
        // Cleared before the folder goes: several tests install observers that capture a local
        // list by reference, and a leftover one would append to a list that no longer exists on
        // the next replacement.
        AtomicTextFile::setReplaceObserver({});
        m_folder.reset();
    }

    void pathIsInTheProgramFolder();
    void missingFileKeepsDefaults();
    void readsEveryKey();
    void caseAndEmptyValues();
    void valuesOutsideTheirRangeReadAsTheirDefaults();
    void pictureReadAgainstTheProgramFolder();
    void basicScoreIsOneEntryReadTwoWays();
    void scoreFolderIsAFolder();
    void onlyTheKeysAnEditChangedAreWritten();
    void settingsDialogWriteRoundTrips();
    void toolBarAndWeightsWrites();
    void eachSaveReplacesTheFileOnce();
    void failedSaveSaysWhatWasNotWrittenAndWhy();
    void unreadableFileIsNotWiped();

private:
    // Valid only between init and cleanup, while m_folder is set.
    QString path() const { return m_folder->file(kSettings); }
    std::unique_ptr<TempProgramFolder> m_folder;
};

void TestSettingsFile::pathIsInTheProgramFolder()
{
    // The second case shows that a trailing backslash does not produce a doubled separator, and
    // that backslashes come out as forward slashes.
    QCOMPARE(SettingsFile::pathIn(QStringLiteral("/opt/pellor")), QStringLiteral("/opt/pellor/res/set.ini"));
    QCOMPARE(SettingsFile::pathIn(QStringLiteral("C:\\pellor\\")), QStringLiteral("C:/pellor/res/set.ini"));
}

void TestSettingsFile::missingFileKeepsDefaults()
{
    ProgramSettings settings;
    // The spy is attached before Load because Load itself emits changed, even when there is no
    // file to read.
    QSignalSpy changed(&settings, &ProgramSettings::changed);
    settings.Load(path());
    QCOMPARE(changed.count(), 1);
    const RollCallSettings &s = settings.rollCall();
    QCOMPARE(settings.path(), path());
    // The default score folder is the one the temporary program folder reports, not an empty
    // string.
    QCOMPARE(s.m_strScoreDir, m_folder->scoreDir());
    QCOMPARE(s.m_strBackBrush, QString());
    // Defaults in wholeNumbersOf order: NumOfClass 1, NumOfJiGu 20, Voice 0, ShowDonghua 1,
    // SelectClass 0, BasicScore 2, WrongScore 1, ZhuDongFen 0, RightScore 2, QuiteRightScore 3.
    QCOMPARE(wholeNumbersOf(s), QList<int>({1, 20, 0, 1, 0, 2, 1, 0, 2, 3}));
    QCOMPARE(weightsOf(settings), QList<float>({2.0f, 100.0f, 2.0f, 1.0f, 0.5f, -2.0f}));
    QCOMPARE(settings.showScore(), 1);
    QVERIFY(!m_folder->exists(kSettings)); // reading never creates the file
}

void TestSettingsFile::readsEveryKey()
{
    m_folder->writeFile(kSettings, kFullFile);
    ProgramSettings settings;
    settings.Load(path());
    const RollCallSettings &s = settings.rollCall();
    QCOMPARE(s.m_strBackBrush, QStringLiteral("/pictures/back.bmp"));
    // 2.9 gives the roll-call 2, -1.5 gives -1: truncated toward zero.
    QCOMPARE(wholeNumbersOf(s), QList<int>({3, 12, 1, 1, 1, 2, -1, 4, 5, 6}));
    QCOMPARE(s.m_strScoreDir, QStringLiteral("/data/scores/"));
    QCOMPARE(weightsOf(settings), QList<float>({2.9f, 95.0f, 3.5f, 1.25f, 0.75f, -3.0f}));
    QCOMPARE(settings.showScore(), 0);

    // Read again, a key no longer there is back at its default.
    m_folder->writeFile(kSettings, "[Voice]\r\nVoice=2\r\n");
    // The second Load starts again from the defaults, so every key this shorter file lacks returns
    // to the values checked in missingFileKeepsDefaults rather than keeping those of the first
    // load.
    settings.Load(path());
    QCOMPARE(wholeNumbersOf(settings.rollCall()), QList<int>({1, 20, 2, 1, 0, 2, 1, 0, 2, 3}));
    QCOMPARE(settings.rollCall().m_strScoreDir, m_folder->scoreDir());
    QCOMPARE(settings.showScore(), 1);
}

void TestSettingsFile::caseAndEmptyValues()
{
    // The lower-case key turns animations off; an empty count keeps one group; letters read 0,
    // which is no number of beats (and a number of groups the loader refuses); a number
    // followed by words is the number.
    m_folder->writeFile(kSettings, "[donghua]\r\nshowdonghua=0\r\n[NumOfClass]\r\nNumOfClass=\r\n"
                                   "[JiGu]\r\nNumOfJiGu=abc\r\n[Voice]\r\nVoice= 2 beats\r\n");
    ProgramSettings settings;
    settings.Load(path());
    const RollCallSettings &s = settings.rollCall();
    QCOMPARE(s.m_nShowDonghua, 0);
    // The empty value keeps the default of 1.
    QCOMPARE(s.m_nNumOfClass, 1);
    // The letters read as 0, which NumOfJiGu does not accept, so it takes its default of 20.
    QCOMPARE(s.m_nNumOfJiGu, 20);
    QCOMPARE(s.m_nVoice, 2);

    m_folder->writeFile(kSettings, "[NumOfClass]\r\nNumOfClass=many\r\n");
    settings.Load(path());
    // The letters read 0 here too, but NumOfClass has no range check, so the 0 reaches the
    // roll-call unchanged.
    QCOMPARE(settings.rollCall().m_nNumOfClass, 0);
}

void TestSettingsFile::valuesOutsideTheirRangeReadAsTheirDefaults()
{
    // Edited by hand, or brought from another copy of the program: a value the program cannot
    // take is read as the key's default; the ends of each range and a fraction within hold.
    // A number of groups is left for the group files' loader to refuse.
    m_folder->writeFile(
        kSettings, "[NumOfClass]\r\nNumOfClass=9\r\n[JiGu]\r\nNumOfJiGu=100000\r\n"
                   "[Voice]\r\nVoice=3\r\n[DongHua]\r\nShowDongHua=-1\r\n[SelectClass]\r\nSelectClass=2\r\n"
                   "[Score]\r\nBasicScore=-5\r\nWrongScore=1e20\r\nZhuDongFen=2147483648\r\n"
                   "RightScore=101\r\nQuiteRightScore=-100.5\r\nMaxScore=150\r\nYouxiu=1e39\r\n"
                   "LiangScore=-0.5\r\nJiayouScore=1e400\r\nkuangkeScore=-101\r\nShowScore=2\r\n");
    ProgramSettings settings;
    settings.Load(path());
    // Traced: NumOfClass 9 is kept; 100000 beats, Voice 3, ShowDongHua -1 and SelectClass 2 fall
    // back to 20, 0, 1 and 0; BasicScore -5 gives 2; 1e20 gives WrongScore 1; 2147483648, one past
    // the int maximum, gives 0; RightScore 101 gives 2; QuiteRightScore -100.5 is inside its range
    // and truncates to -100.
    QCOMPARE(wholeNumbersOf(settings.rollCall()), QList<int>({9, 20, 0, 1, 0, 2, 1, 0, 2, -100}));
    // MaxScore 150 falls back to 100, 1e39 (beyond float) to 2 and 1e400 to 0.5, and kuangke -101
    // to -2; LiangScore -0.5 is accepted. ShowScore 2 reads as 1.
    QCOMPARE(weightsOf(settings), QList<float>({2.0f, 100.0f, 2.0f, -0.5f, 0.5f, -2.0f}));
    QCOMPARE(settings.showScore(), 1);

    m_folder->writeFile(kSettings,
                        "[NumOfClass]\r\nNumOfClass=8\r\n[JiGu]\r\nNumOfJiGu=1\r\n[Voice]\r\nVoice=2\r\n"
                        "[Score]\r\nBasicScore=100.9\r\nWrongScore=-100\r\nRightScore=100.9\r\n"
                        "MaxScore=0\r\nkuangkeScore=-100\r\n");
    settings.Load(path());
    // The values that are kept here: NumOfJiGu 1, Voice 2, WrongScore -100 and kuangke -100.
    // BasicScore 100.9 gives the roll-call 100 and RightScore 100.9 truncates to 100.
    QCOMPARE(wholeNumbersOf(settings.rollCall()), QList<int>({8, 1, 2, 1, 0, 100, -100, 0, 100, 3}));
    // MaxScore 0 is accepted and BasicScore keeps its fraction as a weight.
    QCOMPARE(weightsOf(settings), QList<float>({100.9f, 0.0f, 2.0f, 1.0f, 0.5f, -100.0f}));
}

void TestSettingsFile::pictureReadAgainstTheProgramFolder()
{
    // Written by hand on Windows, relative to the program folder; an absolute path as it is.
    m_folder->writeFile(kSettings, "[backBrush]\r\nbackBrush=res\\photo\\3.jpg\r\n");
    ProgramSettings settings;
    settings.Load(path());
    // Backslashes become '/', and the relative path is joined to the program folder.
    QCOMPARE(settings.rollCall().m_strBackBrush, m_folder->file(QStringLiteral("res/photo/3.jpg")));
    m_folder->writeFile(kSettings, "[backBrush]\r\nbackBrush=D:\\pictures\\back.bmp\r\n");
    settings.Load(path());
    // A drive-letter path counts as absolute: only its separators change.
    QCOMPARE(settings.rollCall().m_strBackBrush, QStringLiteral("D:/pictures/back.bmp"));
}

void TestSettingsFile::basicScoreIsOneEntryReadTwoWays()
{
    m_folder->writeFile(kSettings, "[Score]\r\nBasicScore=2.5\r\n");
    ProgramSettings settings;
    settings.Load(path());
    QCOMPARE(settings.rollCall().BasicScore(), 2);
    QCOMPARE(settings.rollCall().m_fBasicScore, 2.5f);
    QCOMPARE(weightsOf(settings), QList<float>({2.5f, 100.0f, 2.0f, 1.0f, 0.5f, -2.0f}));

    // Set by the weights, the roll-call reads it; set by the roll-call, the weights do.
    ScoreWeights weights = settings.weights();
    weights.m_fBasicScore = 0.0f;
    // An empty string means the save succeeded; the roll-call reads the same entry, so it sees 0
    // at once.
    QCOMPARE(settings.TakeWeights(weights), QString());
    QCOMPARE(settings.rollCall().BasicScore(), 0);
    RollCallSettings rollCall = settings.rollCall();
    rollCall.m_fBasicScore = 4.0f;
    QCOMPARE(settings.TakeRollCall(rollCall), QString());
    QCOMPARE(settings.weights().m_fBasicScore, 4.0f);
    // Only BasicScore differs from what was loaded, so only it is written. 4.0 goes out as 4, and
    // no other roll-call key is added to the file.
    QCOMPARE(m_folder->readFile(kSettings), QByteArray("[Score]\r\nBasicScore=4\r\n"));
}

void TestSettingsFile::scoreFolderIsAFolder()
{
    // Without a trailing separator the value still names the folder; '\' becomes '/'.
    m_folder->writeFile(kSettings, "[ScoreDir]\r\nstudentDirectory=/data/成绩\r\n[backBrush]\r\nbackBrush=pic\\1.bmp\r\n");
    ProgramSettings settings;
    settings.Load(path());
    // The trailing '/' is added, and the Chinese path survives the UTF-8 file.
    QCOMPARE(settings.rollCall().m_strScoreDir, QStringLiteral("/data/成绩/"));
    QCOMPARE(settings.rollCall().m_strBackBrush, m_folder->file(QStringLiteral("pic/1.bmp")));

    // The same text in GB18030 is decoded too; the doubled trailing backslash collapses to a
    // single '/'.
    m_folder->writeFile(kSettings, TextCodec::encodeGb18030(QStringLiteral("[ScoreDir]\r\nstudentDirectory=D:\\班级\\成绩\\\\\r\n")));
    settings.Load(path());
    QCOMPARE(settings.rollCall().m_strScoreDir, QStringLiteral("D:/班级/成绩/"));
}

void TestSettingsFile::onlyTheKeysAnEditChangedAreWritten()
{
    m_folder->writeFile(kSettings, kFullFile);
    ProgramSettings settings;
    settings.Load(path());
    QSignalSpy changed(&settings, &ProgramSettings::changed);
    QStringList replaced;
    // Records each atomic replacement, so the test can count the writes as well as check their
    // bytes.
    AtomicTextFile::setReplaceObserver([&replaced](const QString &file) { replaced << file; });

    // Nothing changed: nothing written, nobody told.
    QCOMPARE(settings.TakeRollCall(settings.rollCall()), QString());
    QCOMPARE(settings.TakeWeights(settings.weights()), QString());
    // The arguments are Voice, ShowDonghua and ShowScore; 1, 1, 0 match the loaded file, so this
    // is no edit either.
    QCOMPARE(settings.TakeToolBarSwitches(1, 1, 0), QString());
    QVERIFY(replaced.isEmpty());
    QCOMPARE(changed.count(), 0);

    // The picture alone; a plain-ASCII file that receives Chinese gains the UTF-8 mark.
    RollCallSettings rollCall = settings.rollCall();
    rollCall.m_strBackBrush = QStringLiteral("/pictures/新.jpg");
    QCOMPARE(settings.TakeRollCall(rollCall), QString());
    // The BOM is added in front, and every other byte of the original file stays as it was.
    QByteArray expected = "\xEF\xBB\xBF" + kFullFile;
    expected.replace("backBrush=/pictures/back.bmp", QStringLiteral("backBrush=/pictures/新.jpg").toUtf8());
    QCOMPARE(m_folder->readFile(kSettings), expected);

    // A weight alone, then a switch alone: each leaves the other's keys as they are.
    ScoreWeights weights = settings.weights();
    weights.m_fYouxiu = 4.0f;
    QCOMPARE(settings.TakeWeights(weights), QString());
    expected.replace("Youxiu=3.5", "Youxiu=4");
    QCOMPARE(m_folder->readFile(kSettings), expected);
    rollCall = settings.rollCall();
    rollCall.m_nSelectClass = 0;
    QCOMPARE(settings.TakeRollCall(rollCall), QString());
    expected.replace("SelectClass=1", "SelectClass=0");
    QCOMPARE(m_folder->readFile(kSettings), expected);
    // Three edits give three replacements and three changed signals, one each.
    QCOMPARE(replaced.size(), 3);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(weightsOf(settings), QList<float>({2.9f, 95.0f, 4.0f, 1.25f, 0.75f, -3.0f}));

    // Put in effect without a write: told, and nothing written.
    rollCall.m_nVoice = 2;
    // UseRollCall applies the values and emits changed without touching the file.
    settings.UseRollCall(rollCall);
    QCOMPARE(changed.count(), 4);
    QCOMPARE(settings.rollCall().m_nVoice, 2);
    QCOMPARE(m_folder->readFile(kSettings), expected);
}

void TestSettingsFile::settingsDialogWriteRoundTrips()
{
    // A new file gets the keys in the dialog's order, each as text that reads back the same.
    ProgramSettings settings;
    settings.Load(path());
    RollCallSettings s = settings.rollCall();
    s.m_strBackBrush = QStringLiteral("/p.bmp");
    s.m_nNumOfClass = 4;
    s.m_nNumOfJiGu = 30;
    s.m_nVoice = 2;
    s.m_fBasicScore = 0.0f;
    s.m_nWrongScore = 0;
    s.m_nZhuDongFen = 7;
    s.m_nRightScore = 8;
    s.m_nQuiteRightScore = 9;
    s.m_nShowDonghua = 0;
    s.m_nSelectClass = 1;
    // For a new file the keys appear in the order the expected text lists them, including the
    // ShowDongHua spelling.
    QCOMPARE(settings.TakeRollCall(s), QString());
    QCOMPARE(m_folder->readFile(kSettings),
             QByteArray("[backBrush]\r\nbackBrush=/p.bmp\r\n"
                        "[NumOfClass]\r\nNumOfClass=4\r\n"
                        "[JiGu]\r\nNumOfJiGu=30\r\n"
                        "[Voice]\r\nVoice=2\r\n"
                        "[Score]\r\nBasicScore=0\r\nWrongScore=0\r\nZhuDongFen=7\r\n"
                        "RightScore=8\r\nQuiteRightScore=9\r\n"
                        "[DongHua]\r\nShowDongHua=0\r\n"
                        "[SelectClass]\r\nSelectClass=1\r\n"));
    ProgramSettings back;
    back.Load(path());
    QCOMPARE(wholeNumbersOf(back.rollCall()), wholeNumbersOf(s));
    QCOMPARE(back.rollCall().m_strBackBrush, QStringLiteral("/p.bmp"));

    // The written ShowDongHua replaces the read ShowDonghua of an existing file.
    m_folder->writeFile(kSettings, kFullFile);
    settings.Load(path());
    s = settings.rollCall();
    s.m_nShowDonghua = 0;
    QCOMPARE(settings.TakeRollCall(s), QString());
    const QByteArray written = m_folder->readFile(kSettings);
    // Only one key ends in "onghua=": the written ShowDongHua matched the file's ShowDonghua,
    // replaced it in place and kept the file's spelling.
    QCOMPARE(written.count("onghua="), 1);
    QVERIFY(written.contains("ShowDonghua=0\r\n"));

    // A failed write is reported.
    settings.Load(m_folder->file(QStringLiteral("res/set.ini/x")));
    s = settings.rollCall();
    s.m_nVoice = 1;
    QVERIFY(!settings.TakeRollCall(s).isEmpty());
}

void TestSettingsFile::toolBarAndWeightsWrites()
{
    m_folder->writeFile(kSettings, kFullFile);
    ProgramSettings settings;
    settings.Load(path());
    QCOMPARE(settings.TakeToolBarSwitches(2, 0, 1), QString());
    // ProfileFile reads the raw text apart from ProgramSettings, so these checks see what was
    // actually written.
    const ProfileFile file(path());
    QCOMPARE(file.read(QStringLiteral("Voice"), QStringLiteral("Voice")), QStringLiteral("2"));
    QCOMPARE(file.read(QStringLiteral("DongHua"), QStringLiteral("ShowDonghua")), QStringLiteral("0"));
    QCOMPARE(file.read(QStringLiteral("Score"), QStringLiteral("ShowScore")), QStringLiteral("1"));

    // 1/3 has no short decimal form; the comparison after reloading shows the written text keeps
    // enough digits to read back the same float.
    const ScoreWeights weights{2.5f, 99.9f, 0.1f, 1.0f / 3.0f, 0.0f, -2.0f};
    QCOMPARE(settings.TakeWeights(weights), QString());
    QCOMPARE(file.read(QStringLiteral("Score"), QStringLiteral("BasicScore")), QStringLiteral("2.5"));
    QCOMPARE(file.read(QStringLiteral("Score"), QStringLiteral("MaxScore")), QStringLiteral("99.9"));
    QCOMPARE(file.read(QStringLiteral("Score"), QStringLiteral("Youxiu")), QStringLiteral("0.1"));
    QCOMPARE(file.read(QStringLiteral("Score"), QStringLiteral("kuangkeScore")), QStringLiteral("-2"));
    ProgramSettings back;
    back.Load(path());
    QCOMPARE(weightsOf(back), weightsOf(settings));
    QCOMPARE(weightsOf(back), QList<float>({2.5f, 99.9f, 0.1f, 1.0f / 3.0f, 0.0f, -2.0f}));
    QCOMPARE(back.rollCall().BasicScore(), 2); // the same entry, read as the roll-call's whole points
    QCOMPARE(back.rollCall().m_nVoice, 2);
    QCOMPARE(back.rollCall().m_nShowDonghua, 0);
}

void TestSettingsFile::eachSaveReplacesTheFileOnce()
{
    m_folder->writeFile(kSettings, kFullFile);
    ProgramSettings settings;
    settings.Load(path());
    QStringList replaced;
    AtomicTextFile::setReplaceObserver([&replaced](const QString &file) { replaced << file; });
    RollCallSettings s = settings.rollCall();
    s.m_strBackBrush = QStringLiteral("/p.bmp");
    s.m_nNumOfClass = 5;
    s.m_nNumOfJiGu = 9;
    s.m_nVoice = 2;
    s.m_fBasicScore = 4.0f;
    s.m_nWrongScore = 3;
    s.m_nZhuDongFen = 6;
    s.m_nRightScore = 7;
    s.m_nQuiteRightScore = 8;
    s.m_nShowDonghua = 0;
    s.m_nSelectClass = 0;
    QCOMPARE(settings.TakeRollCall(s), QString());
    // A roll-call edit that changes every field still replaces the file once.
    QCOMPARE(replaced, QStringList{path()});
    QCOMPARE(settings.TakeWeights({1.5f, 90.0f, 3.0f, 2.0f, 1.0f, -1.0f}), QString());
    QCOMPARE(settings.TakeToolBarSwitches(1, 1, 1), QString());
    AtomicTextFile::setReplaceObserver({});
    // Three saves, three replacements, all of the same file.
    QCOMPARE(replaced, QStringList(3, path()));

    // Every key landed, each in its place.
    QByteArray expected = kFullFile;
    for (const auto &[from, to] :
         QList<QPair<QByteArray, QByteArray>>{{"backBrush=/pictures/back.bmp", "backBrush=/p.bmp"},
                                              {"NumOfClass=3", "NumOfClass=5"},
                                              {"NumOfJiGu=12", "NumOfJiGu=9"},
                                              {"Voice=1", "Voice=1"},
                                              {"ShowDonghua=1", "ShowDonghua=1"},
                                              {"SelectClass=1", "SelectClass=0"},
                                              {"BasicScore=2.9", "BasicScore=1.5"},
                                              {"WrongScore=-1.5", "WrongScore=3"},
                                              {"ZhuDongFen=4", "ZhuDongFen=6"},
                                              {"RightScore=5", "RightScore=7"},
                                              {"QuiteRightScore=6", "QuiteRightScore=8"},
                                              {"MaxScore=95", "MaxScore=90"},
                                              {"Youxiu=3.5", "Youxiu=3"},
                                              {"LiangScore=1.25", "LiangScore=2"},
                                              {"JiayouScore=0.75", "JiayouScore=1"},
                                              {"kuangkeScore=-3", "kuangkeScore=-1"},
                                              {"ShowScore=0", "ShowScore=1"}})
        expected.replace(from, to);
    // Compared line by line, so a failure points at the line that differs.
    QCOMPARE(QString::fromUtf8(m_folder->readFile(kSettings)).split(u'\n'), QString::fromUtf8(expected).split(u'\n'));
}

void TestSettingsFile::failedSaveSaysWhatWasNotWrittenAndWhy()
{
    // The res folder made read-only: the teacher is told in Chinese which file was not
    // written and why, and the values stay in effect for this run.
    m_folder->writeFile(kSettings, kFullFile);
    ProgramSettings settings;
    settings.Load(path());
    const QString res = m_folder->file(QStringLiteral("res"));
    // The folders go to the ordinary user first so that the user is subject to the read-only
    // permission set next.
    QVERIFY(OrdinaryUser::give(m_folder->path()));
    QVERIFY(OrdinaryUser::give(res));
    // res loses its write permission, so the save cannot create or replace a file there.
    QVERIFY(
        QFile::setPermissions(res, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    // run gives nothing when there is no ordinary user to run as. The lambda joins the error and
    // the resulting basic score with '|' so one comparison checks both.
    const std::optional<QString> failure = OrdinaryUser::run([&settings] {
        ScoreWeights weights = settings.weights();
        weights.m_fBasicScore = 0.0f;
        const QString error = settings.TakeWeights(weights);
        return error + u'|' + QString::number(settings.rollCall().BasicScore());
    });
    // Write permission returns before any skip or comparison, so cleanup can still delete the
    // folder.
    QVERIFY(QFile::setPermissions(res, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (!failure)
        QSKIP("no ordinary user to run as here");
    // The message names the file and the read-only folder in native separators; "|0" shows the new
    // basic score took effect although the write failed.
    QCOMPARE(*failure, path() + QStringLiteral(" 写入失败（文件夹 ") + QDir::toNativeSeparators(res)
                           + QStringLiteral(" 不能写入），设置未写入|0"));
    // The failed save left the file byte for byte as it was.
    QCOMPARE(m_folder->readFile(kSettings), kFullFile);
}

void TestSettingsFile::unreadableFileIsNotWiped()
{
    // A socket at the settings path cannot be read as a file, so Load falls back to defaults
    // without knowing the file's contents.
    QVERIFY(UnreadableFiles::makeSocket(path()));
    ProgramSettings settings;
    settings.Load(path());
    RollCallSettings s = settings.rollCall();
    s.m_nVoice = 1;
    // Each kind of save refuses to write and reports the read failure, rather than replacing the
    // unread file with only the edited keys.
    QVERIFY(settings.TakeRollCall(s).startsWith(path() + QStringLiteral(" 读取失败")));
    QVERIFY(!settings.TakeToolBarSwitches(1, 0, 1).isEmpty());
    QVERIFY(!settings.TakeWeights({1.0f, 90.0f, 2.0f, 1.0f, 0.5f, -2.0f}).isEmpty());
    // Nothing was written over the path: the socket is still there.
    QVERIFY(UnreadableFiles::isSocket(path()));
}

PELLOR_UNIT_TEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
