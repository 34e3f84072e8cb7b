// Stepping through the viewer's hits in a real main window: F3 and Shift+F3 with the questions at
// either end answered by the test, the counter, the second text, Esc and word mode, a click
// between steps, the view history's hit, and the hit brought to the middle of the view.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <string>

#include "form_test_support.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window_test.h"

namespace {

// In these tests every hit of the text being stepped through has this colour, not just the
// selected one.
const QColor kCurrent(96, 204, 255);
// Expected on the search text's hits while the steps go through another text, such as a
// double-clicked word.
const QColor kOther(204, 204, 204);
// The background where no hit is coloured, and of all hits after Esc.
const QColor kWhite(255, 255, 255);

}  // namespace

// The handler set in init() links the tests to the window's questions: it takes replies from
// answers_ and records each box in asked_. A test fills answers_ before the step that asks, and
// compares asked_ afterwards.
class ViewerStepsTest : public WindowTest {
  Q_OBJECT

 private slots:
  // Qt Test runs init() and cleanup() around each test function and each data row, so no row sees
  // the window, files or answers of another.
  void init();
  void cleanup();

  void stepsAndQuestions_data();
  void stepsAndQuestions();
  void threeThousandOccurrencesStepThroughTheRecordedOnes();
  void escRemovesColouringAndF3BringsItBack();
  void doubleClickAfterEscStepsThroughTheWord();
  void trailingBlanksOfTheDoubleClickedWordAreDropped();
  void clickAfterAStepShowsTheTotalAndStepsOnFromThere();
  void previousResultRestoresTheHitSelectedThere();
  void hitIsBroughtToTheMiddleLine();

 private:
  // Writes the file, puts the search texts into their boxes and loads the file into the viewer.
  void Load(const QString& name, const QByteArray& content, const QString& primary,
            const QString& second = {});
  void Press(const QString& keys);  // F: F3, B: Shift+F3, E: Esc in the viewer

  std::unique_ptr<QTemporaryDir> dir_;
  QList<QMessageBox::StandardButton> answers_;  // given in turn; Yes when none is left
  QStringList asked_;                           // "title: text" of each box
};

void ViewerStepsTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(OpenWindow([this](TFormMain& form) {
    // The handler reads answers_ when a box comes up, not when it is installed, so a test can
    // still set its answers after the window is open.
    form.SetUserAnswers([this](QMessageBox::Icon, const QString& title, const QString& text,
                               QMessageBox::StandardButtons) {
      asked_.append(title + ": " + text);
      // Each answer is used up once. After {No}, a second question would get Yes.
      return answers_.isEmpty() ? QMessageBox::Yes : answers_.takeFirst();
    });
  }));
}

void ViewerStepsTest::cleanup() {
  // The window goes first: its handler writes to asked_ and answers_, and its file lies in dir_.
  CloseWindow();
  answers_.clear();
  asked_.clear();
  dir_.reset();
}

// Loads without running a search: the texts go straight into the boxes. A failed QVERIFY in here
// leaves only Load, and the calling test carries on. Loading can itself bring up a message, so
// answers and options must be set before the call.
void ViewerStepsTest::Load(const QString& name, const QByteArray& content, const QString& primary,
                           const QString& second) {
  QVERIFY(WriteFile(dir_->filePath(name), content));
  form_->ComboBox1->setEditText(primary);
  form_->ComboBox2->setEditText(second);
  form_->ChooseViewerFile(dir_->filePath(name).toStdString());
  form_->ActionOpen->setEnabled(true);
  form_->BitBtn3Click();
  form_->RichEdit3->setFocus();
}

// Plays the letters from left to right, so "FB" is one step forwards and one back. Other letters
// are ignored.
void ViewerStepsTest::Press(const QString& keys) {
  for (const QChar key : keys) {
    if (key == 'F') QTest::keyClick(form_->RichEdit3, Qt::Key_F3);
    if (key == 'B') QTest::keyClick(form_->RichEdit3, Qt::Key_F3, Qt::ShiftModifier);
    if (key == 'E') QTest::keyClick(form_->RichEdit3, Qt::Key_Escape);
  }
}

// The values of a row must follow the order and types of these columns. Positions and lengths
// count bytes of the viewer's text, so "ö" takes two in decoded text. The counter reads "(2/3)" on
// the second of three hits and "(3)" where only the total is shown.
void ViewerStepsTest::stepsAndQuestions_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("primary");
  QTest::addColumn<QString>("second");
  QTest::addColumn<bool>("matchCase");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
  QTest::addColumn<int>("selStart");
  QTest::addColumn<int>("selLength");
  QTest::addColumn<QString>("counter");
  QTest::addColumn<QStringList>("asked");

  const QString end =
      "Bestätigung: Dateiende erreicht, soll die Suche vom Beginn der Datei fortgesetzt werden?";
  const QString start =
      "Bestätigung: Dateianfang erreicht, soll die Suche vom Ende der Datei fortgesetzt werden?";
  const QString withOptions =
      "Der Suchtext wurde nicht gefunden\r\rBitte gegebenenfalls die Einstellungen für "
      "\"Groß/Kleinschreibung\" und \"ganzes Wort\" ändern";
  const QByteArray twoHits = "ab x\r\nab";  // "ab" at 0 and 6
  // Shift reaches the viewer as a key of its own, which shows the total: after No it stays.

  QTest::newRow("load selects a hit at 0")
      << twoHits << "ab"
      << "" << false << "" << QList<QMessageBox::StandardButton>{} << 0 << 2 << "(1/2)"
      << QStringList{};
  QTest::newRow("selected hit at 0 is passed")
      << twoHits << "ab"
      << "" << false << "F" << QList<QMessageBox::StandardButton>{} << 6 << 2 << "(2/2)"
      << QStringList{};
  // The first F goes from 0 to 6. The second finds no further hit, asks, and after Yes starts
  // again at 0.
  QTest::newRow("end of file, Yes")
      << twoHits << "ab"
      << "" << false << "FF" << QList{QMessageBox::Yes} << 0 << 2 << "(1/2)" << QStringList{end};
  // No leaves the selection on the last hit. Plain F3 involves no Shift key, so the counter keeps
  // its position here, unlike in the No row for the start of the file.
  QTest::newRow("end of file, No")
      << twoHits << "ab"
      << "" << false << "FF" << QList{QMessageBox::No} << 6 << 2 << "(2/2)" << QStringList{end};
  QTest::newRow("start of file, Yes")
      << twoHits << "ab"
      << "" << false << "B" << QList{QMessageBox::Yes} << 6 << 2 << "(2/2)" << QStringList{start};
  QTest::newRow("start of file, No")
      << twoHits << "ab"
      << "" << false << "B" << QList{QMessageBox::No} << 0 << 2 << "(2)" << QStringList{start};
  QTest::newRow("backwards") << twoHits << "ab"
                             << "" << false << "FB" << QList<QMessageBox::StandardButton>{} << 0
                             << 2 << "(1/2)" << QStringList{};
  // "bar" stands at 4, 12 and 15, the last two within "barbar". The load selects 4 and F moves on
  // to 12, passing the "foo" at 8, which is no step.
  QTest::newRow("second text is stepped through")
      << QByteArray("foo bar foo barbar") << "foo"
      << "bar" << false << "F" << QList<QMessageBox::StandardButton>{} << 12 << 3 << "(2/3)"
      << QStringList{};
  // The same two hits in a file of each encoding: the viewer steps through the decoded text.
  const QString words = "Größe x\r\nGröße";
  // The length is given with the byte order mark FF FE, which announces the low byte first.
  QByteArray utf16("\xFF\xFE", 2);
  for (const QChar unit : words) {
    // Low byte before high byte, to agree with the mark: "ö" (U+00F6) becomes F6 00.
    utf16 += static_cast<char>(unit.unicode() & 0xFF);
    utf16 += static_cast<char>(unit.unicode() >> 8);
  }
  // The literal is split because a hex escape takes in every hex digit that follows: "\xDFe" would
  // be read as one escape, too large for a char.
  const QByteArray windows1252 = QByteArray(
      "Gr\xF6\xDF"
      "e x\r\nGr\xF6\xDF"
      "e");
  for (const auto& [name, bytes] : {std::pair{"UTF-8", words.toUtf8()}, std::pair{"UTF-16", utf16},
                                    std::pair{"Windows-1252", windows1252}}) {
    // As UTF-8 "Größe" has 7 bytes, since "ö" and "ß" take two each. With the 4 bytes of " x\r\n"
    // the second hit starts at 11, whatever the encoding of the file.
    QTest::newRow(QByteArray(name) + " file, second hit")
        << bytes << "Größe"
        << "" << false << "F" << QList<QMessageBox::StandardButton>{} << 11 << 7 << "(2/2)"
        << QStringList{};
  }
  // Bytes that are not UTF-8 stay as they are in a file marked as UTF-8, as the search finds
  // them: the text is looked for in its Windows-1252 form there.
  QTest::newRow("Windows-1252 bytes behind a UTF-8 mark, second hit")
      << QByteArray("\xEF\xBB\xBF") + windows1252 << "Größe"
      << "" << false << "F" << QList<QMessageBox::StandardButton>{} << 9 << 5 << "(2/2)"
      << QStringList{};
  // No keys are pressed, so the box comes from the load itself.
  QTest::newRow("not found") << QByteArray("nothing") << "ab"
                             << "" << false << "" << QList<QMessageBox::StandardButton>{} << 0 << 0
                             << "(0)" << QStringList{"Warnung: Der Suchtext wurde nicht gefunden"};
  QTest::newRow("not found with options, forwards")
      << QByteArray("nothing") << "ab"
      << "" << true << "" << QList<QMessageBox::StandardButton>{} << 0 << 0 << "(0)"
      << QStringList{"Information: " + withOptions};
  // The load gives the first box and the step back the second. The text is the same, but the title
  // changes from Information to Warnung.
  QTest::newRow("not found with options, backwards")
      << QByteArray("nothing") << "ab"
      << "" << true << "B" << QList<QMessageBox::StandardButton>{} << 0 << 0 << "(0)"
      << QStringList{"Information: " + withOptions, "Warnung: " + withOptions};
}

void ViewerStepsTest::stepsAndQuestions() {
  QFETCH(QByteArray, content);
  QFETCH(QString, primary);
  QFETCH(QString, second);
  QFETCH(bool, matchCase);
  QFETCH(QString, keys);
  QFETCH(QList<QMessageBox::StandardButton>, answers);
  QFETCH(int, selStart);
  QFETCH(int, selLength);
  QFETCH(QString, counter);
  QFETCH(QStringList, asked);

  form_->cbMatchCase->setChecked(matchCase);
  // Set before Load, so that a question asked while loading would already find its answer.
  answers_ = answers;
  Load("a.txt", content, primary, second);
  Press(keys);
  QCOMPARE(form_->RichEdit3->SelStart(), selStart);
  QCOMPARE(form_->RichEdit3->SelLength(), selLength);
  QCOMPARE(form_->Label13->text(), counter);
  // The whole list is compared, so a box too many fails the row just as a missing one does.
  QCOMPARE(asked_, asked);
}

// The counter gives the full 3000, but the steps end at the 2500th hit. Each line has 3 bytes, so
// the hit of line i, counted from 0, is at 3 * i.
void ViewerStepsTest::threeThousandOccurrencesStepThroughTheRecordedOnes() {
  QByteArray content;
  for (int i = 0; i < 3000; ++i) content += "x\r\n";
  Load("a.txt", content, "x");
  QCOMPARE(form_->Label13->text(), QString("(3000)"));
  QCOMPARE(form_->RichEdit3->SelStart(), 0);
  // The load has already selected the first hit, so 2499 clicks lead to the 2500th, at 7497.
  for (int i = 1; i < 2500; ++i) form_->SpeedButtonDown->click();
  QCOMPARE(form_->RichEdit3->SelStart(), 3 * 2499);
  QCOMPARE(form_->Label13->text(), QString("(3000)"));
  QVERIFY(asked_.isEmpty());
  // Without this the default Yes would answer the question and the search would start again at the
  // top.
  answers_ = {QMessageBox::No};
  form_->SpeedButtonDown->click();
  QCOMPARE(asked_.size(), 1);
  QVERIFY(asked_.first().contains("Dateiende erreicht"));
}

// "ab" stands at 0, 6 and 12. Esc takes the colours but not the place: the next F3 goes from 0 to
// 6 and colours the hit at 12 again too.
void ViewerStepsTest::escRemovesColouringAndF3BringsItBack() {
  Load("a.txt", "ab cd ab cd ab", "ab");
  QCOMPARE(form_->RichEdit3->Background(6), kCurrent);
  Press("E");
  QCOMPARE(form_->RichEdit3->Background(6), kWhite);
  QVERIFY(form_->ViewerState().HitColoursCleared);
  Press("F");
  QCOMPARE(form_->RichEdit3->Background(6), kCurrent);
  QCOMPARE(form_->RichEdit3->Background(12), kCurrent);
  QCOMPARE(form_->RichEdit3->SelStart(), 6);
  QCOMPARE(form_->Label13->text(), QString("(2/3)"));
}

void ViewerStepsTest::doubleClickAfterEscStepsThroughTheWord() {
  // "ab" at 0 and 16, "word" at 3, 11 and 19.
  Load("a.txt", "ab word cd word ab word", "ab");
  Press("E");
  // One byte into the word, so that the click at the caret falls inside it and not on its edge.
  form_->RichEdit3->SetSelStart(11 + 1);
  QTest::mouseDClick(form_->RichEdit3->viewport(), Qt::LeftButton, {},
                     form_->RichEdit3->cursorRect().center());
  QCOMPARE(form_->RichEdit3->SelStart(), 11);
  QCOMPARE(form_->RichEdit3->SelLength(), 4);
  QCOMPARE(form_->Label13->text(), QString("(3)"));
  QCOMPARE(form_->RichEdit3->Background(3), kCurrent);
  // The double-click colours only the word. The search text's hits, cleared by Esc, stay white
  // until the next step brings them back in the other colour.
  QCOMPARE(form_->RichEdit3->Background(0), kWhite);
  QVERIFY(form_->ViewerState().WordSearchActive);

  Press("F");
  QCOMPARE(form_->RichEdit3->SelStart(), 19);
  QCOMPARE(form_->RichEdit3->SelLength(), 4);
  QCOMPARE(form_->Label13->text(), QString("(3/3)"));
  QCOMPARE(form_->RichEdit3->Background(0), kOther);
  QCOMPARE(form_->RichEdit3->Background(3), kCurrent);

  // Esc leaves word mode: F3 goes back to the search text.
  Press("EF");
  QVERIFY(!form_->ViewerState().WordSearchActive);
  // The length tells the two texts apart: 2 for "ab", 4 for "word".
  QCOMPARE(form_->RichEdit3->SelLength(), 2);
}

void ViewerStepsTest::trailingBlanksOfTheDoubleClickedWordAreDropped() {
  Load("a.txt", "ab word  cd word", "ab");
  Press("E");
  // The word as a platform selects it on a double-click: with its trailing blanks.
  form_->RichEdit3->SetSelection(3, 6);
  // Called directly with the selection already made, so the result does not depend on how the
  // platform selects a word.
  form_->RichEdit3MouseDown(true);
  QCOMPARE(form_->RichEdit3->SelLength(), 4);
  QCOMPARE(form_->ViewerState().FindText, std::string("word"));
  QCOMPARE(form_->Label13->text(), QString("(2)"));
  // The same word again changes nothing: a colour of the test's own on its second hit stays,
  // where a new count would colour the hits anew. Blanks alone start no word mode.
  form_->RichEdit3->SetBackground(12, 4, kWhite);
  form_->RichEdit3MouseDown(true);
  QCOMPARE(form_->RichEdit3->Background(12), kWhite);
  // Word mode has to be left first, or the check below would still see the mode started by "word".
  Press("E");
  form_->RichEdit3->SetSelection(7, 2);
  form_->RichEdit3MouseDown(true);
  QVERIFY(!form_->ViewerState().WordSearchActive);
  QCOMPARE(form_->RichEdit3->SelLength(), 0);
}

void ViewerStepsTest::clickAfterAStepShowsTheTotalAndStepsOnFromThere() {
  QByteArray content;
  for (int i = 0; i < 7; ++i) content += "hit line\r\n";  // "hit" at 10 * i
  Load("a.txt", content, "hit");
  Press("FF");
  QCOMPARE(form_->Label13->text(), QString("(3/7)"));
  // Position 45 lies in the fifth line, behind its hit at 40. The next step must reach 50, the
  // sixth hit. Going on from the hit selected before, at 20, would give 30 and "(4/7)".
  form_->RichEdit3->SetSelStart(45);
  QTest::mouseClick(form_->RichEdit3->viewport(), Qt::LeftButton, {},
                    form_->RichEdit3->cursorRect().center());
  QCOMPARE(form_->Label13->text(), QString("(7)"));
  Press("F");
  QCOMPARE(form_->RichEdit3->SelStart(), 50);
  QCOMPARE(form_->Label13->text(), QString("(6/7)"));
}

// A plain load selects the first hit, at 0. Finding 8 selected after going back therefore shows
// that the history kept the place.
void ViewerStepsTest::previousResultRestoresTheHitSelectedThere() {
  Load("a.txt", "hit hit hit hit", "hit");
  Press("FF");
  QCOMPARE(form_->RichEdit3->SelStart(), 8);
  Load("b.txt", "hit", "hit");
  QCOMPARE(form_->HistoryPlace().Index, 1);
  form_->BitBtn4Click();
  QCOMPARE(form_->RichEdit3->SelStart(), 8);
  QCOMPARE(form_->Label13->text(), QString("(3/4)"));
  // Forwards again to b.txt, whose only hit is at 0.
  form_->BitBtn5Click();
  QCOMPARE(form_->RichEdit3->SelStart(), 0);
}

// The hits are 200 lines apart, and the view has to be centred anew in both directions. Lines are
// counted from 0, so the index i is also the caret line.
void ViewerStepsTest::hitIsBroughtToTheMiddleLine() {
  QByteArray content;
  for (int i = 0; i < 1000; ++i) {
    content += i == 500 || i == 700 ? "hit" : "line";
    content += "\r\n";
  }
  Load("a.txt", content, "hit");
  TextPane* viewer = form_->RichEdit3;
  QCOMPARE(viewer->CaretLine(), 500);
  const int visible = viewer->VisibleLineCount();
  QVERIFY(visible > 2);
  // One line of tolerance allows for rounding. With 41 visible lines the half is 20, so a first
  // line from 479 to 481 passes.
  QVERIFY(qAbs(viewer->FirstVisibleLine() + visible / 2 - 500) <= 1);
  Press("F");
  QCOMPARE(viewer->CaretLine(), 700);
  QVERIFY(qAbs(viewer->FirstVisibleLine() + visible / 2 - 700) <= 1);
  Press("B");
  QCOMPARE(viewer->CaretLine(), 500);
  QVERIFY(qAbs(viewer->FirstVisibleLine() + visible / 2 - 500) <= 1);
}

QTEST_MAIN(ViewerStepsTest)
#include "viewer_steps_test.moc"
