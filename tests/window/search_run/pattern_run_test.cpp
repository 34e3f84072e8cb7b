// A search run with "reguläre Ausdrücke" ticked, driven as the user does: typing into the boxes and
// clicking the start button, then reading the panes, the message boxes and the skip panel.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "form_test_support.h"
#include "widgets/text_pane.h"
#include "window/form_main.h"
#include "window_test.h"

namespace {

// Copies the pane's lines, separators and empty ones included, so that a test can keep them over a
// second search and compare a whole pane at once.
QStringList Lines(const TextPane* pane) {
  QStringList lines;
  for (int index = 0; index < pane->LineCount(); ++index) {
    lines << QString::fromStdString(pane->Line(index));
  }
  return lines;
}

// The hit lines of a pane, without separators and empty lines.
QStringList Hits(const TextPane* pane) {
  // filter() keeps a line that holds "~/" anywhere, so "Verzeichnis: ~/log2024" stays, while a
  // "nicht gefunden" summary goes as a separator does: a pane without hits gives an empty list.
  return Lines(pane).filter("~/");
}

struct Box {
  QMessageBox::Icon Icon;
  QString Title;
  QString Text;
};

}  // namespace

// Each test writes a tree, sets the option boxes and calls Search(), which returns when the run is
// over, so the panes and asked_ are read without waiting. Boxes are answered by a handler instead
// of being shown; the length of asked_ proves that one did or did not come.
class PatternRunTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void plainLettersGiveTheTextsPanes_data();
  void plainLettersGiveTheTextsPanes();
  void optionsInPatternMode_data();
  void optionsInPatternMode();
  void invalidPatternIsNamedAndNothingRuns_data();
  void invalidPatternIsNamedAndNothingRuns();
  void nothingFoundNamesThePattern_data();
  void nothingFoundNamesThePattern();
  void runawayPatternIsCountedInTheSkipPanel();
  void patternOptionChangedDuringSearchCountsAtOnce();
  void historyKeepsThePattern();

 private:
  // The texts typed into their boxes, then the start button clicked.
  void Search(const QString& primary, const QString& second = {});
  // A tree with directory and file names and contents for the option rows.
  void WriteOptionTree();

  QTemporaryDir tree_;
  QList<Box> asked_;
};

void PatternRunTest::init() {
  QVERIFY(tree_.isValid());
  // The handler answers Ok at once, so nothing modal holds up the click in Search(). It writes to
  // asked_ through this, which is still there when cleanup() closes the window.
  QVERIFY(OpenWindow([this](TFormMain& form) {
    form.SetUserAnswers([this](QMessageBox::Icon icon, const QString& title, const QString& text,
                               QMessageBox::StandardButtons) {
      asked_.append({icon, title, text});
      return QMessageBox::Ok;
    });
  }));
}

void PatternRunTest::cleanup() {
  CloseWindow();
  asked_.clear();
  // tree_ is a member that serves all rows, so the directory is removed with its contents and made
  // again under the same path; files of one row would otherwise be hits in the next.
  QDir(tree_.path()).removeRecursively();
  QVERIFY(QDir().mkpath(tree_.path()));
}

void PatternRunTest::Search(const QString& primary, const QString& second) {
  TypeInto(form_->ComboBox1, primary);
  // Typed on each call, also when empty, so that a second text from an earlier search in the same
  // test does not stay in force.
  TypeInto(form_->ComboBox2, second);
  TypeInto(form_->ComboBox3, tree_.path());
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
}

void PatternRunTest::WriteOptionTree() {
  for (const char* directory : {"log2024", "Logbuch", "catalog/x"}) {
    QVERIFY(MakeDirectory(tree_.filePath(directory)));
  }
  // Each content settles a rule: a.txt has a capital F, digits and "hier" at a line end; b.txt is
  // all capitals; c.txt has a letter before the word; d.txt has the bare word on its second line.
  QVERIFY(WriteFile(tree_.filePath("a.txt"), "Fehler 404 hier\n"));
  QVERIFY(WriteFile(tree_.filePath("b.txt"), "FEHLER 500"));
  QVERIFY(WriteFile(tree_.filePath("c.txt"), "xfehler 7 dort"));
  QVERIFY(WriteFile(tree_.filePath("d.txt"), "Warnung 12\nfehler"));
  // A hit by name alone: the content does not hold the word, so the file belongs in the names pane
  // and not in the contents pane.
  QVERIFY(WriteFile(tree_.filePath("log2024/fehler.txt"), "nichts"));
}

void PatternRunTest::plainLettersGiveTheTextsPanes_data() {
  QTest::addColumn<QString>("primary");
  QTest::addColumn<QString>("second");
  QTest::addColumn<bool>("matchCase");
  QTest::addColumn<bool>("wholeWord");
  QTest::newRow("caseless") << "fehler"
                            << "" << false << false;
  QTest::newRow("match case") << "Fehler"
                              << "" << true << false;
  QTest::newRow("whole word") << "fehler"
                              << "" << false << true;
  QTest::newRow("second text") << "fehler"
                               << "hier" << false << false;
  QTest::newRow("names") << "log"
                         << "" << false << false;
  QTest::newRow("nothing found") << "abwesend"
                                 << "" << false << false;
}

// Letters alone mean the same as a pattern and as a text.
void PatternRunTest::plainLettersGiveTheTextsPanes() {
  QFETCH(QString, primary);
  QFETCH(QString, second);
  QFETCH(bool, matchCase);
  QFETCH(bool, wholeWord);
  WriteOptionTree();
  form_->cbMatchCase->setChecked(matchCase);
  form_->cbWholeWord->setChecked(wholeWord);

  // The text run goes first and its panes are copied, as the pattern run refills them. Whole panes
  // are compared, so separators, order and the "nicht gefunden" line have to agree too.
  form_->cbRegEx->setChecked(false);
  Search(primary, second);
  const QStringList names = Lines(form_->RichEdit1);
  const QStringList contents = Lines(form_->RichEdit2);
  form_->cbRegEx->setChecked(true);
  Search(primary, second);

  QCOMPARE(Lines(form_->RichEdit1), names);
  QCOMPARE(Lines(form_->RichEdit2), contents);
}

// The expected hits follow from WriteOptionTree(). For "h.er$", "hier" ends a line of a.txt and
// the "hler" of "fehler" ends d.txt, while b.txt ends in "500" and c.txt in "dort".
void PatternRunTest::optionsInPatternMode_data() {
  QTest::addColumn<QString>("primary");
  QTest::addColumn<QString>("second");
  QTest::addColumn<bool>("matchCase");
  QTest::addColumn<bool>("wholeWord");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QStringList>("contents");

  // Case aside, "Fehler 404", "FEHLER 500" and the "fehler 7" inside "xfehler 7" match; in d.txt
  // the word ends the file with no digits after it.
  QTest::newRow("caseless") << "fehler \\d+"
                            << "" << false << false << QStringList{}
                            << QStringList{"~/a.txt", "~/b.txt", "~/c.txt"};
  QTest::newRow("match case") << "Fehler \\d+"
                              << "" << true << false << QStringList{} << QStringList{"~/a.txt"};
  // The word rule stands around the match: "xfehler" has a letter before it.
  QTest::newRow("whole word") << "fehler \\d+"
                              << "" << false << true << QStringList{}
                              << QStringList{"~/a.txt", "~/b.txt"};
  // A digit after the match is no letter; "hi" is followed by "er".
  QTest::newRow("whole word, a digit after")
      << "fehler \\d"
      << "" << false << true << QStringList{} << QStringList{"~/a.txt", "~/b.txt"};
  QTest::newRow("whole word, a letter after")
      << "fehler \\d+ hi"
      << "" << false << true << QStringList{} << QStringList{};
  // Names are matched by the primary text alone.
  QTest::newRow("second text a pattern too")
      << "fehler"
      << "h.er$" << false << false << QStringList{"Dateiname: ~/log2024/fehler.txt"}
      << QStringList{"~/a.txt", "~/d.txt"};
  // With case kept, the primary text is in c.txt and d.txt. "^f" then needs a line that starts
  // with f: "xfehler 7 dort" does not, the second line of d.txt does.
  QTest::newRow("second text case")
      << "fehler"
      << "^f" << true << false << QStringList{"Dateiname: ~/log2024/fehler.txt"}
      << QStringList{"~/d.txt"};
  // "log2024" is "log" and four digits from start to end; "Logbuch" has no digits and "catalog"
  // does not start with "log".
  QTest::newRow("names by the pattern")
      << "^log\\d{4}$"
      << "" << false << false << QStringList{"Verzeichnis: ~/log2024"} << QStringList{};
  // "Logbuch" is "log" and "buch"; "fehler.txt" is "f", "ehler" and ".txt". "log2024" fails on its
  // digits, which [a-z]* does not take.
  QTest::newRow("names caseless, file names too")
      << "^(log|f)[a-z]*(\\.txt)?$"
      << "" << false << false
      << QStringList{"Verzeichnis: ~/Logbuch", "Dateiname: ~/log2024/fehler.txt"}
      << QStringList{"~/d.txt"};
  // ^ and $ hold at the ends of each line, so the second line of d.txt matches behind "Warnung
  // 12". The name "fehler.txt" does not, because of its ending.
  QTest::newRow("lines are anchors")
      << "^fehler$"
      << "" << false << false << QStringList{} << QStringList{"~/d.txt"};
}

void PatternRunTest::optionsInPatternMode() {
  QFETCH(QString, primary);
  QFETCH(QString, second);
  QFETCH(bool, matchCase);
  QFETCH(bool, wholeWord);
  QFETCH(QStringList, names);
  QFETCH(QStringList, contents);
  WriteOptionTree();
  form_->cbMatchCase->setChecked(matchCase);
  form_->cbWholeWord->setChecked(wholeWord);
  form_->cbRegEx->setChecked(true);
  Search(primary, second);

  QCOMPARE(Hits(form_->RichEdit1), names);
  QCOMPARE(Hits(form_->RichEdit2), contents);
}

void PatternRunTest::invalidPatternIsNamedAndNothingRuns_data() {
  QTest::addColumn<QString>("primary");
  QTest::addColumn<QString>("second");
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("faultyBox");  // 1 or 2

  // The position counts from 0: in "a(b" it is 3, behind the last character, where the closing
  // parenthesis was still awaited.
  QTest::newRow("primary") << "a(b"
                           << ""
                           << "Ungültiger regulärer Ausdruck an Stelle 3:\n\n"
                              "missing closing parenthesis"
                           << 1;
  QTest::newRow("second") << "fehler"
                          << "x["
                          << "Ungültiger regulärer Ausdruck im nachfolgenden Suchtext an "
                             "Stelle 2:\n\nmissing terminating ] for character class"
                          << 2;
  QTest::newRow("both: the primary first") << "*a"
                                           << "b)"
                                           << "Ungültiger regulärer Ausdruck an Stelle 0:\n\n"
                                              "quantifier does not follow a repeatable item"
                                           << 1;
}

// The previous run's panes stay, and neither text goes into the history.
void PatternRunTest::invalidPatternIsNamedAndNothingRuns() {
  QFETCH(QString, primary);
  QFETCH(QString, second);
  QFETCH(QString, message);
  QFETCH(int, faultyBox);
  WriteOptionTree();
  form_->cbRegEx->setChecked(true);
  // A valid pattern runs first, to fill a pane that a rejected start could spoil; the check for a
  // non-empty pane keeps the later comparison from passing on nothing.
  Search("Fehler");
  const QStringList contents = Lines(form_->RichEdit2);
  QVERIFY(!contents.isEmpty());
  asked_.clear();

  Search(primary, second);

  QCOMPARE(asked_.size(), 1);
  QCOMPARE(asked_[0].Title, QString("Fehler"));
  QCOMPARE(asked_[0].Text, message);
  QCOMPARE(asked_[0].Icon, QMessageBox::Critical);
  QCOMPARE(Lines(form_->RichEdit2), contents);
  QCOMPARE(form_->focusWidget(), faultyBox == 1 ? form_->ComboBox1 : form_->ComboBox2);
  QCOMPARE(form_->Button1->text(), QString("&Suche starten"));
  // NotRun is expected although a search ran before: the status tells of the latest start, not of
  // the panes still shown.
  QCOMPARE(form_->LastSearchStatus(), SearchStatus::NotRun);
  QCOMPARE(form_->ComboBox1->findText(primary), -1);
  QCOMPARE(form_->ComboBox2->count(), 0);

  // Without the option the same texts are searched for as they stand.
  asked_.clear();
  form_->cbRegEx->setChecked(false);
  Search(primary, second);
  QVERIFY(asked_.isEmpty());
  QCOMPARE(form_->ComboBox1->itemText(0), primary);
}

void PatternRunTest::nothingFoundNamesThePattern_data() {
  QTest::addColumn<bool>("matchCase");
  QTest::addColumn<bool>("wholeWord");
  QTest::addColumn<QString>("hint");  // empty: no box
  const QString start =
      "Zum regulären Ausdruck wurde kein Treffer gefunden\n\nBitte gegebenenfalls den Ausdruck "
      "oder ";
  QTest::newRow("no option") << false << false << "";
  QTest::newRow("match case") << true << false
                              << start + "die Einstellung für \"Groß/Kleinschreibung\" ändern";
  QTest::newRow("whole word") << false << true
                              << start + "die Einstellung für \"ganzes Wort\" ändern";
  QTest::newRow("both") << true << true
                        << start +
                               "die Einstellungen für \"Groß/Kleinschreibung\" und \"ganzes "
                               "Wort\" ändern";
}

void PatternRunTest::nothingFoundNamesThePattern() {
  QFETCH(bool, matchCase);
  QFETCH(bool, wholeWord);
  QFETCH(QString, hint);
  WriteOptionTree();
  form_->cbMatchCase->setChecked(matchCase);
  form_->cbWholeWord->setChecked(wholeWord);
  form_->cbRegEx->setChecked(true);
  // The longest run of digits after the word in the tree is three, as in "Fehler 404", so \d{5}
  // fails under each option setting.
  Search("fehler \\d{5}");

  QCOMPARE(Lines(form_->RichEdit1), QStringList{"Suchtext: \"fehler \\d{5}\" nicht gefunden"});
  QCOMPARE(asked_.size(), hint.isEmpty() ? 0 : 1);
  if (!hint.isEmpty()) {
    QCOMPARE(asked_[0].Title, QString("Information"));
    QCOMPARE(asked_[0].Text, hint);
  }
  QCOMPARE(form_->focusWidget(), form_->ComboBox1);
}

// The file the pattern runs away in is left unsearched, and said so; the others are searched.
void PatternRunTest::runawayPatternIsCountedInTheSkipPanel() {
  // (a+)+ can divide a run of a's between its two repetitions in a number of ways that doubles
  // with each letter, and the closing b makes each of them fail at $. "aaa" in the other file
  // matches at the first try.
  QVERIFY(WriteFile(tree_.filePath("lauf.txt"), QByteArray(100000, 'a') + "b"));
  QVERIFY(WriteFile(tree_.filePath("kurz.txt"), "aaa"));
  form_->cbRegEx->setChecked(true);
  Search("(a+)+$");

  QCOMPARE(Hits(form_->RichEdit2), QStringList{"~/kurz.txt"});
  QVERIFY(form_->SkippedHint()->isVisible());
  // A whole line of the tooltip is compared, so a count of 10 would not pass for 1.
  QVERIFY2(form_->SkippedHint()->toolTip().split('\n').contains("Muster zu aufwendig: 1"),
           qPrintable(form_->SkippedHint()->toolTip()));
}

// The box ticked at the first pass of the event loop, before any file is read, counts for every
// file: checks made ahead with the old mode are not used.
void PatternRunTest::patternOptionChangedDuringSearchCountsAtOnce() {
  // Each directory has one file per mode: "code 42" fits the pattern only, and "code \d+", with
  // its backslash, fits the plain text only. The hits thus tell which mode checked a file.
  for (int d = 0; d < 20; ++d) {
    QVERIFY(MakeDirectory(tree_.filePath(QString("d%1").arg(d))));
    QVERIFY(WriteFile(tree_.filePath(QString("d%1/digits.txt").arg(d)), "code 42"));
    QVERIFY(WriteFile(tree_.filePath(QString("d%1/literal.txt").arg(d)), "code \\d+"));
  }
  form_->cbRegEx->setChecked(false);
  // Queued before the click because Search() does not return until the run is over; it fires when
  // the run first lets events through.
  QTimer::singleShot(0, form_, [this] { form_->cbRegEx->setChecked(true); });
  Search("code \\d+");

  const QStringList hits = Hits(form_->RichEdit2);
  QCOMPARE(hits.size(), 20);
  for (int d = 0; d < 20; ++d) QVERIFY(hits.contains(QString("~/d%1/digits.txt").arg(d)));
}

void PatternRunTest::historyKeepsThePattern() {
  WriteOptionTree();
  form_->cbRegEx->setChecked(true);
  Search("fehler \\d+", "h.er$");

  QCOMPARE(form_->ComboBox1->itemText(0), QString("fehler \\d+"));
  QCOMPARE(form_->ComboBox2->itemText(0), QString("h.er$"));
  // Read while the window is still open, so the entries have to be stored by then and not at
  // closing. An absent key would give an empty string and fail the comparison.
  const QJsonObject stored = settings_->Read();
  QCOMPARE(stored.value("Search1").toObject().value("Entry0").toString(), QString("fehler \\d+"));
  QCOMPARE(stored.value("Search2").toObject().value("Entry0").toString(), QString("h.er$"));
}

QTEST_MAIN(PatternRunTest)
#include "pattern_run_test.moc"
