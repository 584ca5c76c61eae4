#pragma once
// "写入U盘…" beside the editor: opens the stick window over it, once the shown timer is
// committed, with the run program the year plan proposes, and tells the editor's status line
// where the last verified copy went.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "document/Document.h"
#include "editor/EditorFace.h"
#include "media/Media.h"
#include "platform/Dialogs.h"
#include "platform/SystemCalls.h"
#include "yearplan/PlanDate.h"

class StickDialog;
struct RunProgramOffer;

class StickCommand final : public QObject {
public:
    // The sticks come from media, the system's own when it is null (made on first use); the
    // copy's files go through calls. With a year plan, the run program it proposes for today and
    // the coming days is offered; today is what `today` says.
    StickCommand(const Document& document, Dialogs& dialogs, EditorFace& editor,
                 MediaSource* media = nullptr, const SystemCalls& calls = realSystemCalls(),
                 std::function<Date()> today = {});
    ~StickCommand() override;

    void run();
    // The stick window opened last, while it exists.
    StickDialog* dialog() const;

private:
    std::optional<RunProgramOffer> planOffer() const;

    const Document& m_document;
    Dialogs& m_dialogs;
    EditorFace& m_editor;
    MediaSource* m_media;
    const SystemCalls& m_calls;
    std::function<Date()> m_today;
    std::unique_ptr<MediaSource> m_systemMedia;
    QPointer<StickDialog> m_dialog;
};
