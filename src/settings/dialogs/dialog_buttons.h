#pragma once

class QDialog;
class QDialogButtonBox;

// OK (control 1) and キャンセル (control 2) wired to the dialog's accept and reject.
QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog);
