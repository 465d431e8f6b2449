#pragma once

#include "color.h"
#include "devicegrid.h"
#include "picture.h"

#include <QPixmap>
#include <QWidget>

#include <vector>

namespace runtime {

class DrawnControl;

// The surface below the menu bar: the form's picture, its back colour where
// the picture does not reach, and its drawn controls in front, the first in
// stored order in front of all. It repaints only the damage that the
// controls report, and hands on the key and mouse input that reaches it.
class ClientArea : public QWidget
{
    Q_OBJECT

public:
    explicit ClientArea(QWidget *parent);

    void setSize(QSizeF pixels);
    QSizeF pixelSize() const { return m_pixels; }

    Picture picture() const { return m_picture; }
    void setPicture(const Picture &picture);
    void setBackColor(Color color);

    void addControl(DrawnControl *control) { m_controls.push_back(control); }
    void removeControl(DrawnControl *control) { std::erase(m_controls, control); }
    const std::vector<DrawnControl *> &controls() const { return m_controls; }

    // Asks for the pixels that a control paints to be painted anew.
    void invalidate(const DrawnControl &control);

signals:
    void keyDown(int keyCode, int shift);
    void mouseDown(int button, int shift, QPointF pixels);
    void mouseUp(int button, QPointF pixels);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    DeviceGrid grid() const { return DeviceGrid(devicePixelRatioF()); }
    const QPixmap &background(const DeviceGrid &grid);

    QSizeF m_pixels;
    Picture m_picture;
    Color m_backColor = systemColor(SystemColor::WindowBackground);
    std::vector<DrawnControl *> m_controls; // stored order: the first in front
    QRect m_damage; // the latest damage not yet painted

    // The picture scaled once for a screen whose pixels are not the form's.
    Picture m_scaledPicture;
    double m_scaledRatio = 0;
    QPixmap m_scaled;
};

} // namespace runtime
