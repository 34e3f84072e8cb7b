// While archives and documents are opened, the option that would leave zips, PDFs and office
// files out means nothing: it is greyed out, and keeps its tick for when the option goes off.
#include <QCheckBox>

#include "window/form_main.h"

void TFormMain::cbSearchDocumentsClick() {
  cbIgnoreZip->setEnabled(!cbSearchDocuments->isChecked());
}
