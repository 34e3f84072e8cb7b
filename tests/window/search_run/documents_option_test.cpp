// The documents option in a real main window: while it is ticked the zip option is greyed out and
// does not count for the search; unticked, the zip option is back as it was.
#include <QCheckBox>
#include <QtTest>

#include "window/form_main.h"
#include "window/search_run/window_search_host.h"
#include "window_test.h"

class DocumentsOptionTest : public WindowTest {
  Q_OBJECT

 private slots:
  void cleanup() { CloseWindow(); }

  void greysOutTheZipOptionWhileTicked_data();
  void greysOutTheZipOptionWhileTicked();
  void startsGreyedOutWhenKeptTicked();

 private:
  static void Click(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
};

void DocumentsOptionTest::greysOutTheZipOptionWhileTicked_data() {
  QTest::addColumn<bool>("zipTicked");
  QTest::newRow("zip option ticked") << true;
  QTest::newRow("zip option unticked") << false;
}

void DocumentsOptionTest::greysOutTheZipOptionWhileTicked() {
  QFETCH(bool, zipTicked);
  QVERIFY(OpenWindow());
  form_->cbIgnoreZip->setChecked(zipTicked);
  WindowSearchHost host(*form_);
  QVERIFY(form_->cbIgnoreZip->isEnabled());
  QCOMPARE(host.Options().SearchDocuments, false);
  QCOMPARE(host.Options().IgnoreZip, zipTicked);

  Click(form_->cbSearchDocuments);
  QVERIFY(form_->cbSearchDocuments->isChecked());
  QVERIFY(!form_->cbIgnoreZip->isEnabled());
  QCOMPARE(host.Options().SearchDocuments, true);
  QCOMPARE(host.Options().IgnoreZip, false);
  // A click on the greyed-out box changes nothing.
  Click(form_->cbIgnoreZip);
  QCOMPARE(form_->cbIgnoreZip->isChecked(), zipTicked);

  Click(form_->cbSearchDocuments);
  QVERIFY(!form_->cbSearchDocuments->isChecked());
  QVERIFY(form_->cbIgnoreZip->isEnabled());
  QCOMPARE(form_->cbIgnoreZip->isChecked(), zipTicked);
  QCOMPARE(host.Options().SearchDocuments, false);
  QCOMPARE(host.Options().IgnoreZip, zipTicked);
}

void DocumentsOptionTest::startsGreyedOutWhenKeptTicked() {
  settings_ = std::make_unique<ScratchSettings>();
  QVERIFY(settings_->Write(R"({"SearchDocuments": 1, "IgnoreZip": 1})"));
  QVERIFY(OpenWindow());
  QVERIFY(form_->cbSearchDocuments->isChecked());
  QVERIFY(form_->cbIgnoreZip->isChecked());
  QVERIFY(!form_->cbIgnoreZip->isEnabled());
  QCOMPARE(WindowSearchHost(*form_).Options().IgnoreZip, false);
}

QTEST_MAIN(DocumentsOptionTest)
#include "documents_option_test.moc"
