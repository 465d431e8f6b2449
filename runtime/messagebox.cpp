#include "messagebox.h"

#include <QMessageBox>

#include <utility>

namespace runtime {

namespace {

void showRealBox(const MessageBoxRequest &request, QWidget *parent)
{
    QMessageBox box(QMessageBox::NoIcon, request.title, request.text, QMessageBox::Ok, parent);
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
    return std::exchange(presenter(), std::move(replacement));
}

void presentMessageBox(const MessageBoxRequest &request, QWidget *parent)
{
    if (presenter())
        presenter()(request, parent);
    else
        showRealBox(request, parent);
}

} // namespace runtime
