#pragma once
// "名称…": the names of tracks, segments, stations, zones, devices and amplifiers and programs,
// edited in their window over the editor and taken into the document as one step.

#include <QObject>
#include <string>
#include <vector>

#include "document/Document.h"
#include "editor/EditorFace.h"
#include "namesedit/NamesDialog.h"
#include "platform/Dialogs.h"

class NamesCommand final : public QObject {
public:
    NamesCommand(Document& document, Dialogs& dialogs, EditorFace& editor);

    void run();

private:
    void apply(const std::vector<NameChange>& changes);

    Document& m_document;
    Dialogs& m_dialogs;
    EditorFace& m_editor;
};

// "命名 曲目 012" for one change, "修改名称（12 项）" for more.
std::string namesStepName(const std::vector<NameChange>& changes);
