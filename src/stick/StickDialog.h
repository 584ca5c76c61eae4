#pragma once
// "写入U盘": lists the removable media that are mounted, shows what writing the schedule onto
// the chosen one would change and what may go wrong, writes it as the machine's file, verifies
// it and offers to eject the stick.

#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "media/Media.h"
#include "platform/Dialogs.h"
#include "platform/SystemCalls.h"
#include "schedule/Schedule.h"

namespace Ui {
class StickDialog;
}

class StickDialog final : public QDialog {
    Q_OBJECT

public:
    // Writes schedule, which must outlive the dialog, onto a medium from media; its boxes go
    // through dialogs, its files through calls.
    StickDialog(const Schedule& schedule, MediaSource& media, Dialogs& dialogs,
                const SystemCalls& calls, QWidget* parent = nullptr);
    ~StickDialog() override;

    // Lists the media again, keeping the chosen one chosen while it is there.
    void refresh();

signals:
    // The machine's file at path holds the schedule, read back and compared.
    void verifiedCopy(const QString& path);

private:
    const Medium* chosenMedium() const;
    void showChosenMedium();
    void showChanges(const Medium& medium);
    std::vector<std::string> warningsOf(const Medium& medium) const;
    bool confirmWrite(const Medium& medium, const std::vector<std::string>& warnings);
    void writeToChosen();
    void ejectWritten();
    void showResult(const QString& text);

    std::unique_ptr<Ui::StickDialog> m_ui;
    const Schedule& m_schedule;
    MediaSource& m_media;
    Dialogs& m_dialogs;
    const SystemCalls& m_calls;
    MediaList m_list;
    // The root of the medium written and verified last, which may be ejected.
    std::optional<QString> m_verifiedRoot;
};
