// The toolkit's own texts (standard buttons, the text panes' context menu, file dialogs) in
// German, like every other text of the window.
#pragma once

class QCoreApplication;

// False when the translations are not installed; the texts stay English then.
bool InstallGermanTranslations(QCoreApplication& application);
