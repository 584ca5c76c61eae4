#pragma once
// The shown timer's verdict from the week, in the editor's strip: the timer as the boxes hold it
// is judged in its program's week, as the lists and the week view judge it, at every keystroke
// and click, so that a clash is seen where it is made.

#include <QObject>

#include "analysis/SlotVerdict.h"
#include "document/Document.h"
#include "editor/EditorFace.h"

class QLabel;

class ShownTimerVerdict final : public QObject {
public:
    // The label is the strip's place for the verdict; it and the editor must outlive this.
    ShownTimerVerdict(const Document& document, EditorFace& editor, QLabel& label);

    // What the boxes hold, or the document, may have changed.
    void update();

private:
    void show(const SlotVerdict& verdict);
    void showUnjudged();

    const Document& m_document;
    EditorFace& m_editor;
    QLabel& m_label;
    EditedTimerJudge m_judge;
    Document::Subscription m_subscription;
};
