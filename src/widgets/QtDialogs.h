#pragma once
// The program's dialogs on Qt: message boxes, the input box and the file dialogs.

#include <QList>
#include <QStringList>
#include <QUrl>

#include "platform/Dialogs.h"

class QtDialogs final : public Dialogs {
public:
    using Dialogs::ask;
    Answer ask(const std::string& text, MessageKind kind, Buttons buttons,
               const MessageExtras& extras) override;
    void inform(const std::string& text) override;
    std::optional<std::string> askText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override;
    bool chooseFile(FileDialogOptions& options) override;
};

// Of the given mount points, those where desktops and people mount a USB stick (under /media,
// /run/media or /mnt), as places for the file dialog's side bar; sorted, each once.
QList<QUrl> removableMediaPlaces(const QStringList& mountPoints);
