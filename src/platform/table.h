// The real answers of the online table's seams (platform.h), for the table
// of real answers in platform.cpp.
#pragma once

#include "platform/platform.h"

bool next_table_move_real(TableMove *move);
bool next_table_snapshot_real(TableSnapshot *snapshot);
void send_move_real(const TableMove &move);
void send_snapshot_real(const TableSnapshot &snapshot);
