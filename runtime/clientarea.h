#pragma once

#include "picture.h"

#include <QPixmap>
#include <QWidget>

namespace runtime {

class Form;

// The surface below the menu bar: draws the form's picture and controls and
// hands the form its key and mouse input.
class ClientArea : public QWidget
{
    Q_OBJECT

public:
    explicit ClientArea(Form *form);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const QPixmap &background();

    Form &m_form;
    // The picture scaled once for a screen whose pixels are not the form's.
    Picture m_scaledPicture;
    qreal m_scaledRatio = 0;
    QPixmap m_scaled;
};

} // namespace runtime
