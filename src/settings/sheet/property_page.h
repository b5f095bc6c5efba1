#pragma once

#include <QString>
#include <QWidget>

// One page of the settings sheet. Its caption is its path in the sheet's page tree; its dialog id is
// its objectName. A page copies the settings it edits when it is made (Initialize), checks its fields
// when the user confirms (Validate, which shows the first error on its field and returns false), and
// copies its values back (Apply) only when every visited page was valid.
class CPropertyPage : public QWidget
{
    Q_OBJECT
public:
    CPropertyPage(int dialogId, const QString& caption, QWidget* parent = nullptr);

    int DialogId() const { return m_dialogId; }
    const QString& Caption() const { return m_caption; }

    virtual void Initialize() {}
    virtual bool Validate() { return true; }
    virtual void Apply() {}
    // Whether the page lets another page be shown; a page that refuses keeps the sheet on itself.
    virtual bool CanDeactivate() { return true; }

private:
    int m_dialogId;
    QString m_caption;
};
