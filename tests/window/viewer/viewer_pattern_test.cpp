// The viewer with "reguläre Ausdrücke" ticked, in a real main window: every match coloured with its
// own length, F3 and Shift+F3 selecting each match whole, empty matches left out, the options'
// meaning, the find dialog's pattern, the message when nothing matches, and the double-clicked
// word, which stays a text.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "dialogs/find_dialog.h"
#include "form_test_support.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window_test.h"

namespace {

const QColor kCurrent(96, 204, 255);
const QColor kOther(204, 204, 204);
const QColor kWhite(255, 255, 255);

// One character per byte: 'c' current hit, 'o' other hit, '.' no colour.
QString ColourMap(const TextPane* viewer) {
  QString map;
  for (std::int64_t at = 0; at < static_cast<std::int64_t>(viewer->Text().size()); ++at) {
    const QColor colour = viewer->Background(at);
    map += colour == kCurrent ? 'c' : colour == kOther ? 'o' : '.';
  }
  return map;
}

}  // namespace

class ViewerPatternTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void matchesAreColouredAndSteppedWhole_data();
  void matchesAreColouredAndSteppedWhole();
  void findDialogSearchesThePattern();
  void doubleClickedWordIsText();
  void invalidPatternTypedAfterTheSearchHasNoHits();
  void invalidFindPatternIsNamed();

 private:
  // Writes the file, puts the search texts into their boxes and loads the file into the viewer.
  void Load(const QByteArray& content, const QString& primary, const QString& second = {});
  void Press(const QString& keys);  // F: F3, B: Shift+F3, E: Esc in the viewer

  std::unique_ptr<QTemporaryDir> dir_;
  QStringList asked_;  // "title: text" of each box; each answered Yes
};

void ViewerPatternTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(OpenWindow([this](TFormMain& form) {
    form.SetUserAnswers(RecordAndAnswerYes(asked_));
    form.cbRegEx->setChecked(true);
  }));
}

void ViewerPatternTest::cleanup() {
  CloseWindow();
  asked_.clear();
  dir_.reset();
}

void ViewerPatternTest::Load(const QByteArray& content, const QString& primary,
                             const QString& second) {
  QVERIFY(WriteFile(dir_->filePath("a.txt"), content));
  form_->ComboBox1->setEditText(primary);
  form_->ComboBox2->setEditText(second);
  form_->ChooseViewerFile(dir_->filePath("a.txt").toStdString());
  form_->ActionOpen->setEnabled(true);
  form_->BitBtn3Click();
  form_->RichEdit3->setFocus();
}

void ViewerPatternTest::Press(const QString& keys) {
  for (const QChar key : keys) {
    if (key == 'F') QTest::keyClick(form_->RichEdit3, Qt::Key_F3);
    if (key == 'B') QTest::keyClick(form_->RichEdit3, Qt::Key_F3, Qt::ShiftModifier);
    if (key == 'E') QTest::keyClick(form_->RichEdit3, Qt::Key_Escape);
  }
}

void ViewerPatternTest::matchesAreColouredAndSteppedWhole_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("primary");
  QTest::addColumn<QString>("second");
  QTest::addColumn<bool>("matchCase");
  QTest::addColumn<bool>("wholeWord");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("colours");  // after the load
  QTest::addColumn<int>("selStart");     // after the keys
  QTest::addColumn<int>("selLength");
  QTest::addColumn<QString>("counter");
  QTest::addColumn<QStringList>("asked");

  const QByteArray digits = "a 1 bb 22 c 333";
  const QString end =
      "Bestätigung: Dateiende erreicht, soll die Suche vom Beginn der Datei fortgesetzt werden?";
  const QString start =
      "Bestätigung: Dateianfang erreicht, soll die Suche vom Ende der Datei fortgesetzt werden?";
  const QString none = "Zum regulären Ausdruck wurde kein Treffer gefunden";
  const QString hint =
      none +
      "\r\rBitte gegebenenfalls den Ausdruck oder die Einstellung für \"ganzes Wort\" ändern";

  QTest::newRow("load selects the first match")
      << digits << "\\d+"
      << "" << false << false << ""
      << "..c....cc...ccc" << 2 << 1 << "(1/3)" << QStringList{};
  QTest::newRow("forwards to a longer match")
      << digits << "\\d+"
      << "" << false << false << "F"
      << "..c....cc...ccc" << 7 << 2 << "(2/3)" << QStringList{};
  QTest::newRow("forwards to the last") << digits << "\\d+"
                                        << "" << false << false << "FF"
                                        << "..c....cc...ccc" << 12 << 3 << "(3/3)" << QStringList{};
  QTest::newRow("round the end") << digits << "\\d+"
                                 << "" << false << false << "FFF"
                                 << "..c....cc...ccc" << 2 << 1 << "(1/3)" << QStringList{end};
  QTest::newRow("backwards round the start")
      << digits << "\\d+"
      << "" << false << false << "B"
      << "..c....cc...ccc" << 12 << 3 << "(3/3)" << QStringList{start};
  QTest::newRow("backwards to a shorter match")
      << digits << "\\d+"
      << "" << false << false << "FFB"
      << "..c....cc...ccc" << 7 << 2 << "(2/3)" << QStringList{};
  // "x*" matches empty between the x's: those are no hits.
  QTest::newRow("empty matches are no hits") << QByteArray("ab xx c x") << "x*"
                                             << "" << false << false << "F"
                                             << "...cc...c" << 8 << 1 << "(2/2)" << QStringList{};
  QTest::newRow("only empty matches")
      << QByteArray("ab\r\ncd") << "^"
      << "" << false << false << ""
      << "......" << 0 << 0 << "(0)" << QStringList{"Warnung: " + none};
  QTest::newRow("caseless") << QByteArray("Ab aB ab") << "a."
                            << "" << false << false << "F"
                            << "cc.cc.cc" << 3 << 2 << "(2/3)" << QStringList{};
  QTest::newRow("match case") << QByteArray("Ab aB ab") << "a."
                              << "" << true << false << ""
                              << "...cc.cc" << 3 << 2 << "(1/2)" << QStringList{};
  // The word rule stands around each match; a shorter match inside a rejected one may stand.
  QTest::newRow("whole word") << QByteArray("ab1 xab2 ab34") << "ab\\d+"
                              << "" << false << true << "F"
                              << "ccc......cccc" << 9 << 4 << "(2/2)" << QStringList{};
  QTest::newRow("whole word, nothing stands alone")
      << QByteArray("xab1") << "ab\\d"
      << "" << false << true << "B"
      << "...." << 0 << 0 << "(0)" << QStringList{"Information: " + hint, "Warnung: " + hint};
  // The second text is a pattern too, and is what the steps go through.
  QTest::newRow("second text") << QByteArray("id 7 id 42") << "id"
                               << "\\d+" << false << false << "F"
                               << "oo.c.oo.cc" << 8 << 2 << "(2/2)" << QStringList{};
}

void ViewerPatternTest::matchesAreColouredAndSteppedWhole() {
  QFETCH(QByteArray, content);
  QFETCH(QString, primary);
  QFETCH(QString, second);
  QFETCH(bool, matchCase);
  QFETCH(bool, wholeWord);
  QFETCH(QString, keys);
  QFETCH(QString, colours);
  QFETCH(int, selStart);
  QFETCH(int, selLength);
  QFETCH(QString, counter);
  QFETCH(QStringList, asked);

  form_->cbMatchCase->setChecked(matchCase);
  form_->cbWholeWord->setChecked(wholeWord);
  Load(content, primary, second);
  QCOMPARE(ColourMap(form_->RichEdit3), colours);
  Press(keys);
  QCOMPARE(form_->RichEdit3->SelStart(), selStart);
  QCOMPARE(form_->RichEdit3->SelLength(), selLength);
  QCOMPARE(form_->Label13->text(), counter);
  QCOMPARE(asked_, asked);
}

// The find dialog searches as the search did, so its hits are the pattern's matches.
void ViewerPatternTest::findDialogSearchesThePattern() {
  Load("ab 12 ab 3456", "ab");
  QTest::keyClick(form_, Qt::Key_F, Qt::ControlModifier);
  TFindDialog* dialog = form_->FindDialog();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  dialog->Edit->clear();
  QTest::keyClicks(dialog->Edit, "\\d+");
  dialog->DownButton->setChecked(true);
  dialog->FindNextButton->click();
  QCOMPARE(form_->RichEdit3->SelStart(), 3);
  QCOMPARE(form_->RichEdit3->SelLength(), 2);
  QCOMPARE(form_->Label13->text(), QString("(1/2)"));
  QCOMPARE(ColourMap(form_->RichEdit3), QString("oo.cc.oo.cccc"));
  dialog->FindNextButton->click();
  QCOMPARE(form_->RichEdit3->SelStart(), 9);
  QCOMPARE(form_->RichEdit3->SelLength(), 4);
  QVERIFY(asked_.isEmpty());
}

// The word a double-click takes is the file's own text: its dot is no pattern.
void ViewerPatternTest::doubleClickedWordIsText() {
  Load("a.b axb a.b", "x");
  Press("E");
  form_->RichEdit3->SetSelection(0, 3);
  form_->RichEdit3MouseDown(true);
  QCOMPARE(form_->Label13->text(), QString("(2)"));
  QCOMPARE(ColourMap(form_->RichEdit3), QString("ccc.....ccc"));
  Press("F");
  QCOMPARE(form_->RichEdit3->SelStart(), 8);
  QCOMPARE(form_->RichEdit3->SelLength(), 3);
}

// The box edited into a pattern that does not compile: no hits, and the step names the fault
// as the search does.
void ViewerPatternTest::invalidPatternTypedAfterTheSearchHasNoHits() {
  Load("a(b a(b", "a(b");
  QCOMPARE(form_->Label13->text(), QString("(0)"));
  QCOMPARE(ColourMap(form_->RichEdit3), QString("......."));
  QCOMPARE(asked_, QStringList{"Fehler: Ungültiger regulärer Ausdruck an Stelle 3:\n\nmissing "
                               "closing parenthesis"});
  // As a text it is found.
  asked_.clear();
  form_->cbRegEx->setChecked(false);
  Load("a(b a(b", "a(b");
  QCOMPARE(form_->Label13->text(), QString("(1/2)"));
  QVERIFY(asked_.isEmpty());
}

// The search texts' hits stay as they were coloured.
void ViewerPatternTest::invalidFindPatternIsNamed() {
  Load("ab 12 ab", "ab");
  QTest::keyClick(form_, Qt::Key_F, Qt::ControlModifier);
  TFindDialog* dialog = form_->FindDialog();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  dialog->Edit->clear();
  QTest::keyClicks(dialog->Edit, "[0-9");
  dialog->FindNextButton->click();
  QCOMPARE(asked_, QStringList{"Fehler: Ungültiger regulärer Ausdruck an Stelle 4:\n\nmissing "
                               "terminating ] for character class"});
  QCOMPARE(form_->Label13->text(), QString("(0)"));
  QCOMPARE(ColourMap(form_->RichEdit3), QString("cc....cc"));
}

QTEST_MAIN(ViewerPatternTest)
#include "viewer_pattern_test.moc"
