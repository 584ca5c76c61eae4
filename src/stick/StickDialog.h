#pragma once
// "写入U盘": lists the removable media that are mounted, and the volumes where media are mounted
// that the system does not confirm, follows them as they come and go, shows what writing the
// schedule onto the chosen one (or onto a folder the user chooses) would change and what may go
// wrong, writes it as the machine's file, verifies it and ejects the stick.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/MediumTexts.h"
#include "media/Media.h"
#include "names/Names.h"
#include "platform/Dialogs.h"
#include "platform/SystemCalls.h"
#include "schedule/Schedule.h"

namespace Ui {
class StickDialog;
}

// What the year plan proposes for the stick: the run program for the coming days, and what it
// says of today and the next change.
struct RunProgramOffer {
    int planned = 0;      // 1..8; 0 when the plan needs a program the schedule lacks
    QString plannedText;  // "程序 2（期中考试周）"
    QString lines;        // "今天 …" and "下次更换：…", a line each
};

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
    // The names that go onto the stick beside the file, into its companion, which the machine
    // ignores; the list of changes shows theirs too. Without them the stick's companion is left
    // alone.
    void takeNames(Names names);
    // The plan's run program offered beside the schedule's own, chosen at first unless the plan
    // needs a program the schedule lacks; the stick gets the chosen one, the schedule keeps its.
    void offerRunProgram(const RunProgramOffer& offer);
    // The run program that writing puts onto the stick.
    int runProgramToWrite() const;

signals:
    // The machine's file at path holds the schedule, read back and compared.
    void verifiedCopy(const QString& path);
    // A write was tried and failed: no copy of it can be claimed.
    void copyFailed();

private:
    class Acting;
    // A folder chosen with "选择文件夹…", listed while its medium is there.
    struct ChosenFolder {
        QString path;
        std::uint64_t device = 0;
    };

    void relist(const std::optional<QString>& choose);
    void addChosenFolder();
    const Medium* chosenMedium() const;
    void showChosenMedium();
    void showNoMedium();
    void showChanges(const Medium& medium);
    MediumFacts factsOf(const Medium& medium) const;
    QString ejectBlocker(const Medium& medium) const;
    bool confirmWrite(const Medium& medium, const std::vector<std::string>& warnings);
    void chooseFolder();
    void writeToChosen();
    void ejectChosen();
    void showResult(const QString& text, bool failure);
    std::string writeNames(const std::string& timerPath);
    // The schedule as the stick gets it: the chosen run program in place of its own.
    Schedule scheduleToWrite() const;

    std::unique_ptr<Ui::StickDialog> m_ui;
    const Schedule& m_schedule;
    std::optional<Names> m_names;
    MediaSource& m_media;
    Dialogs& m_dialogs;
    const SystemCalls& m_calls;
    MediaList m_list;
    // The listed media, then the chosen folder: the list's rows in order.
    std::vector<Medium> m_rows;
    std::optional<ChosenFolder> m_folder;
    // While a write, an eject or a box is under way the rows stay as they are; a change that
    // came meanwhile is listed once it is over.
    bool m_acting = false;
    bool m_changeMissed = false;
    bool m_failureShown = false;
    std::optional<RunProgramOffer> m_offer;
};
