/*
 * Sends every message box to the presenter held in one function-local static, or shows a real
 * modal QMessageBox while that presenter is empty.
 */
#include "messagebox.h"

#include <QMessageBox>

#include <utility>

namespace runtime {

namespace {

void showRealBox(const MessageBoxRequest &request, QWidget *parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    // No default: the compiler names a style added to MsgBoxStyle until the
    // box shows it.
    switch (request.style) {
    case MsgBoxStyle::OkOnly:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    box.exec();
}

MessageBoxPresenter &presenter()
{
    static MessageBoxPresenter current;
    return current;
}

} // namespace

MessageBoxPresenter setMessageBoxPresenter(MessageBoxPresenter replacement)
{
    // Hands back the previous presenter, so the caller can put it back later.
    return std::exchange(presenter(), std::move(replacement));
}

void presentMessageBox(const MessageBoxRequest &request, QWidget *parent)
{
    // An empty std::function tests false, which falls through to the real box.
    if (presenter())
        presenter()(request, parent);
    else
        showRealBox(request, parent);
}

} // namespace runtime
