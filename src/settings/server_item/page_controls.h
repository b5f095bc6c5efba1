#pragma once

class CIntegerEdit;

// An integer field 1 to 65535 (a port), named by its control id.
CIntegerEdit* MakePortEdit(int id);
