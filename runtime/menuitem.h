#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace runtime {

class Form;

// An item of a form's menu bar: a menu on the bar, a submenu, or a command.
// An item becomes a menu when the first item is made under it. Its check
// mark changes only when the program sets it, never by choosing the item.
class MenuItem : public QObject
{
    Q_OBJECT

public:
    explicit MenuItem(Form *form);
    explicit MenuItem(MenuItem *parent);

    QString caption() const;
    void setCaption(const QString &caption);

    bool checked() const { return m_checked; }
    void setChecked(bool checked);

    QAction *action() const { return m_action; }
    // The menu that opens from this item; null for a command.
    QMenu *menu() const { return m_menu; }

signals:
    void click();

private:
    explicit MenuItem(QWidget *owner);
    QMenu *submenu();
    void chosen();

    QWidget *m_owner;
    QAction *m_action;
    QMenu *m_menu = nullptr;
    bool m_checked = false;
};

} // namespace runtime
