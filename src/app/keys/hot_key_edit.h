#pragma once

#include <QLineEdit>

// A field that takes a key combination: pressing keys with Ctrl, Shift or Alt held sets the key code
// (virtual key and flags, see core/util/key_code.h) and shows its text ("Ctrl + Shift + K", "なし" for
// none). Enter, Space and Delete can be assigned too; Backspace alone clears the field; Tab and Esc keep
// their work in the dialog. The input method is off.
class CHotKeyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CHotKeyEdit(QWidget* parent = nullptr);

    int KeyCode() const { return m_keyCode; }
    void SetKeyCode(int keyCode);

signals:
    void KeyCodeChanged(int keyCode);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void ShowText(int keyCode);

    int m_keyCode = 0;
};

// The text a hot-key field shows for a key code.
QString HotKeyFieldText(int keyCode);
