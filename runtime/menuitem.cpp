#include "menuitem.h"

#include "form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace runtime {

MenuItem::MenuItem(QWidget *owner)
    : m_owner(owner)
    , m_action(new QAction(owner))
{
    connect(m_action, &QAction::triggered, this, &MenuItem::chosen);
}

MenuItem::MenuItem(Form *form)
    : MenuItem(static_cast<QWidget *>(form))
{
    form->menuBar()->addAction(m_action);
}

MenuItem::MenuItem(MenuItem *parent)
    : MenuItem(parent->m_owner)
{
    parent->submenu()->addAction(m_action);
}

QString MenuItem::caption() const
{
    return m_action->text();
}

void MenuItem::setCaption(const QString &caption)
{
    m_action->setText(caption);
    if (m_menu)
        m_menu->setTitle(caption);
}

QMenu *MenuItem::submenu()
{
    if (!m_menu) {
        m_menu = new QMenu(m_action->text(), m_owner);
        m_action->setMenu(m_menu);
    }
    return m_menu;
}

void MenuItem::setChecked(bool checked)
{
    m_checked = checked;
    // Only a checked item is checkable, so that the others show no empty box.
    m_action->setCheckable(checked);
    m_action->setChecked(checked);
}

void MenuItem::chosen()
{
    // Choosing a checkable item toggles its mark: put back the program's.
    setChecked(m_checked);
    emit click();
}

} // namespace runtime
