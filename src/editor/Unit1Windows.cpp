// Opening the list, help and About windows from the editor.
#include <QStatusBar>

#include "ListBuilders.h"
#include "Unit1.h"
#include "ListWindow.h"
#include "AboutWindow.h"
#include "HelpWindow.h"

// Both list windows get this as their close callback. It brings the editor's controls and drawing
// up to date before enabling the form that Button4Click or Button5Click disabled.
void TForm1::ListClosed() {
    LoadBuftoCP(0);
    TransCPtoCtrl();
    RedrawPoint();
    ReStateBar();
    EffectCheck();
    setEnabled(true);
}

void TForm1::Button4Click() {
    CommitStep();
    EditorLink editor{
        dialogs,
        schedule,
        CP,
        CurProg,
        CurPoint,
        DataChanged,
        [this] {
            TransCPtoCtrl();
            RedrawPoint();
            ReStateBar();
            EffectCheck();
        },
        [this](const std::string& text) { Panel1->setText(QString::fromStdString(text)); }};
    Form2 = openCheckList(std::move(editor), [this] { ListClosed(); });
    setEnabled(false);
}

void TForm1::Button5Click() {
    CommitStep();
    auto list = openRunOrder(schedule, CurProg, dialogs, [this] { ListClosed(); });
    // With no list window there is nothing to call ListClosed, so returning here keeps the form
    // enabled; disabling it would leave it stuck.
    if (!list) return;
    Form2 = std::move(list);
    setEnabled(false);
}

void TForm1::Button7Click() {
    HelpWindow::open(Button7);
}

void TForm1::Button8Click() {
    AboutWindow::open(Button8, StatusBar1);
}
