#include "settings/sheet/property_page.h"

CPropertyPage::CPropertyPage(int dialogId, const QString& caption, QWidget* parent)
    : QWidget(parent), m_dialogId(dialogId), m_caption(caption)
{
    setObjectName(QString::number(dialogId));
}
