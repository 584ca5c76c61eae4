#pragma once
// The help window: the fixed help text, read-only, with a close button.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class HelpWindow;
}

class QAbstractButton;

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    // Opens a new help window and disables helpButton until the window closes. The window
    // deletes itself once closed, and goes with helpButton if that is destroyed first. Its
    // "关于…" runs showAbout, and is hidden without one.
    static HelpWindow* open(QAbstractButton* helpButton, std::function<void()> showAbout = {});

    explicit HelpWindow(QAbstractButton* helpButton, std::function<void()> showAbout = {});
    ~HelpWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::HelpWindow> m_ui;
    QPointer<QAbstractButton> m_helpButton;
};
