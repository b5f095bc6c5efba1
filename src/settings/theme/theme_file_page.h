#pragma once

#include "settings/sheet/property_page.h"
#include "settings/theme/theme_page_services.h"
#include "settings/theme/theme_working_copies.h"

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

// The theme files: the default entry, the program's themes ("*name") and the profile's; save the
// working copies under a name, load a file (whole, fonts and colours only, or formats only) into them,
// delete a profile theme. It has nothing to apply.
class CThemePage final : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 256;

    // The copies are asked for when a command runs: the other theme pages exist by then.
    CThemePage(CThemePageServices& services, std::function<CThemeWorkingCopies()> copies, QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return m_name; }
    QListWidget* List() const { return m_list; }
    QPushButton* Button(int id) const;

    void Save();
    void Load(EThemeLoadPart part);
    void Delete();

    void Initialize() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateButtons();
    QString SelectedEntry() const;
    QStringList Entries() const;

    CThemePageServices& m_services;
    std::function<CThemeWorkingCopies()> m_copies;
    QLineEdit* m_name;
    QListWidget* m_list;
    QPushButton* m_save;
    QPushButton* m_load;
    QPushButton* m_loadLook;
    QPushButton* m_loadFormats;
    QPushButton* m_delete;
};
