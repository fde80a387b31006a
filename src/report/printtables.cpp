/*
 * Appends rows to the report's tables after cutting each text field to its fixed size: a title or
 * type name to 20 characters, an A or B field to 100, and a C or D header field to 30.
 */
#include "report/printtables.h"

namespace {

void cut(QString &value, int size)
{
    value.truncate(size);
}

} // namespace

void PrintTables::addHeader(PrintHeaderRow row)
{
    cut(row.Title, 20);
    for (QString *field : {&row.AField, &row.AValue, &row.BField, &row.BValue})
        cut(*field, 100);
    for (QString *field : {&row.CField, &row.CValue, &row.DFiled, &row.DValue})
        cut(*field, 30);
    myMain.append(row);
}

void PrintTables::addItem(PrintItemRow row)
{
    cut(row.TypeName, 20);
    for (QString *field : {&row.AField, &row.AValue, &row.BField, &row.BValue})
        cut(*field, 100);
    myAdo.append(row);
}
