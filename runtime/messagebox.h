#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace runtime {

enum class MsgBoxStyle {
    OkOnly = 0, // one OK button, no icon
};

struct MessageBoxRequest
{
    QString text;
    QString title;
    MsgBoxStyle style = MsgBoxStyle::OkOnly;
};

// Shows a modal box and returns once it is closed.
using MessageBoxPresenter = std::function<void(const MessageBoxRequest &request, QWidget *parent)>;

// Puts another presenter in place of the real boxes, so that a test can read
// and answer them without a person; an empty one brings the real boxes back.
// Returns the presenter that was in place.
MessageBoxPresenter setMessageBoxPresenter(MessageBoxPresenter presenter);

void presentMessageBox(const MessageBoxRequest &request, QWidget *parent);

} // namespace runtime
