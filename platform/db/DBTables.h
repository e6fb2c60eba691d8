#pragma once
// The platform's database classes in one include.
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
