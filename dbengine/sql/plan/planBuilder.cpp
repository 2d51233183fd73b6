/*
 * Turns an analysed statement into a tree of row sources, built from the tables upward: access
 * paths, a join when there are several sources, projection, grouping, then sorting.
 * chooseAccessPath picks a ROWID lookup, an index scan or a table scan for one table and gives it
 * the remaining conditions as a filter. The stages agree on column places through inputPosition
 * and outputPosition in the shared description, so the order in which columns are added is part of
 * their contract. Join keys are left as holders by the index path and bound by buildJoin once the
 * joins exist.
 */
#include "dbengine/sql/plan/planBuilder.h"

#include <memory>

#include "dbengine/sql/HBindList.h"
#include "dbengine/sql/HSqlContext.h"
#include "dbengine/sql/compile/HStatementDescription.h"
#include "dbengine/sql/execution/HGroupingSource.h"
#include "dbengine/sql/execution/HIndexScan.h"
#include "dbengine/sql/execution/HNestedLoopJoin.h"
#include "dbengine/sql/execution/HProjection.h"
#include "dbengine/sql/execution/HRowIdLookup.h"
#include "dbengine/sql/execution/HSortSource.h"
#include "dbengine/sql/execution/HTableScan.h"
#include "dbengine/storage/HRelationManager.h"
#include "dbengine/storage/catalogLookups.h"
#include "dbengine/storage/rowOperations.h"

namespace {

using PredicateList = std::vector<std::unique_ptr<HPredicate>>;

// None, the one predicate, or the AND of all in order; the list is emptied.
HPredicate* combine(PredicateList& predicates) {
  if (predicates.empty()) return nullptr;
  HPredicate* combined = nullptr;
  if (predicates.size() == 1) {
    combined = predicates[0].release();
  } else {
    auto* all = new HPredicateList(HPredicateList::kAnd);
    for (auto& predicate : predicates) all->add(predicate.release());
    combined = all;
  }
  predicates.clear();
  return combined;
}

// The index path of a table, or null when no index serves (nothing built
// here is kept then).
HTableSource* indexPath(HRelationManager& db, HStatementDescription& description, HQueryTable& table,
                        const std::vector<std::int32_t>& codes) {
  struct Candidate {
    std::int32_t word;
    std::unique_ptr<HPredicate> key;
  };
  std::vector<Candidate> candidates;
  PredicateList plain;
  for (const auto& filter : table.filters) {
    if (HPredicate* key = filter->makeKey()) {
      candidates.push_back({filter->column, std::unique_ptr<HPredicate>(key)});
    } else {
      plain.emplace_back(filter->makePredicate());
    }
  }
  const int position = description.tablePosition(&table);
  // Joins with this table on the right can supply key values from the outer row, so an index may
  // serve even a table without filters.
  std::vector<HJoinLink*> rightLinks;
  for (auto& join : description.joins)
    if (position >= 0 && join->right == position) rightLinks.push_back(join.get());
  if (candidates.empty() && rightLinks.empty()) return nullptr;

  // mark[COLUMN_POS]: k + 1 for candidate k, kJoinMark for a join column.
  constexpr int kJoinMark = -1;
  std::vector<int> mark;
  // A word number is one above COLUMN_POS, so word 4 marks entry 3; words below 2 are ignored. A
  // later mark on a column replaces the earlier one.
  auto markColumn = [&mark](std::int32_t word, int value) {
    if (word < 2) return;
    const std::size_t columnPos = static_cast<std::size_t>(word - 1);
    if (mark.size() <= columnPos) mark.resize(columnPos + 1, 0);
    mark[columnPos] = value;
  };
  // Join columns are marked last and win over a candidate on the same column; that candidate's key
  // then ends up in the filter, so its condition still holds.
  for (std::size_t k = 0; k < candidates.size(); ++k) markColumn(candidates[k].word, static_cast<int>(k) + 1);
  for (HJoinLink* join : rightLinks)
    for (const HColumnPair& pair : join->pairs) markColumn(pair.rightColumn, kJoinMark);
  auto markOf = [&mark](std::int32_t columnPos) {
    return columnPos >= 0 && static_cast<std::size_t>(columnPos) < mark.size()
               ? mark[static_cast<std::size_t>(columnPos)]
               : 0;
  };

  HIndexList indexes;
  if (!loadTableIndexes(db, table.catalogRow, indexes)) return nullptr;
  const HIndexDesc* best = nullptr;
  std::size_t bestCovered = 0;
  // An index counts by its leading marked columns, and the largest covered share wins: one column
  // of one beats two of three, since 1 * 3 is above 2 * 1. A tie keeps the index listed first.
  for (const auto& index : indexes) {
    std::size_t covered = 0;
    while (covered < index->columns.size() && markOf(index->columns[covered].position) != 0) ++covered;
    if (covered == 0) continue;
    // covered / size above bestCovered / bestSize, in integers.
    if (!best || covered * best->columns.size() > bestCovered * index->columns.size()) {
      best = index.get();
      bestCovered = covered;
    }
  }
  if (!best) return nullptr;

  auto* scan = new HIndexScan(table.catalogRow, best->catalogRow, codes);
  scan->setIndexColumns(best->columns);
  for (std::size_t i = 0; i < bestCovered; ++i) {
    const HColumnDesc& column = best->columns[i];
    const int m = markOf(column.position);
    if (m == kJoinMark) {
      // The key value is a placeholder with no slot yet. Pairs on this column keep its address
      // inside the scan, which is good no longer than the scan lives.
      HSqlValue& holder = scan->addKey(column.type, column.position, HSqlValue::reference(nullptr, column.type));
      // The join builder points the holder at the outer row's slot.
      for (HJoinLink* join : rightLinks)
        for (HColumnPair& pair : join->pairs)
          if (pair.rightColumn == column.position + 1) pair.keyHolder = &holder;
    } else {
      Candidate& candidate = candidates[static_cast<std::size_t>(m - 1)];
      auto* compare = static_cast<HComparePredicate*>(candidate.key.get());
      scan->addKey(column.type, column.position, compare->operand());
      candidate.key.reset();
    }
  }
  // Keys given to the scan were reset above; those left become row tests, or their conditions
  // would be lost.
  for (Candidate& candidate : candidates)
    if (candidate.key) plain.push_back(std::move(candidate.key));
  scan->setFilter(combine(plain));
  return scan;
}

// Called when a source fails: the index scans already built are destroyed with their keys, and the
// holders would point into freed memory.
void dropKeyHolders(HStatementDescription& description) {
  for (auto& join : description.joins)
    for (HColumnPair& pair : join->pairs) pair.keyHolder = nullptr;
}

HRowSource* buildJoin(HSqlContext& session, HStatementDescription& description) {
  const std::size_t n = description.sources.size();
  std::vector<std::unique_ptr<HTableSource>> sources;
  for (HQueryTable* source : description.sources) {
    HTableSource* made = source->makeRowSource(session, description);
    if (!made) {
      dropKeyHolders(description);
      return nullptr;
    }
    sources.emplace_back(made);
  }
  // Counted before join columns are added below, so a join passes on the columns the statement
  // reads and not the extras; otherwise the places of later sources would shift.
  std::vector<int> kept;
  for (const auto& source : sources) kept.push_back(source->columnCount());
  // Join columns of a left side that the statement does not read are
  // carried past the kept columns, where the inner side can read them.
  for (auto& join : description.joins) {
    HTableSource& left = *sources[static_cast<std::size_t>(join->left)];
    for (HColumnPair& pair : join->pairs) {
      const std::vector<std::int32_t>& codes = left.codes();
      std::size_t place = 0;
      while (place < codes.size() && codes[place] != pair.leftColumn) ++place;
      pair.leftOutput = place < codes.size() ? static_cast<int>(place) : left.addColumn(pair.leftColumn);
    }
  }
  std::vector<HTableSource*> raw;
  for (auto& source : sources) raw.push_back(source.get());
  // Right-deep: joins[s] has source s as its outer side.
  std::vector<HNestedLoopJoin*> joins(n, nullptr);
  HRowSource* inner = sources[n - 1].release();
  // For three sources this makes joins[1] over sources 1 and 2, then joins[0] over source 0 and
  // joins[1]. The last source has no join of its own, so a link's left side has to come before its
  // right side.
  for (std::size_t s = n - 1; s-- > 0;) {
    joins[s] = new HNestedLoopJoin(sources[s].release(), inner, kept[s]);
    inner = joins[s];
  }
  std::unique_ptr<HRowSource> root(inner);

  std::vector<PredicateList> extra(n);
  // Runs after the joins are built because the slots belong to them. The values refer to the slot,
  // so they follow the outer row as it changes; a pair without an index key becomes an equality
  // test on the right side.
  for (auto& join : description.joins) {
    HNestedLoopJoin* outer = joins[static_cast<std::size_t>(join->left)];
    for (HColumnPair& pair : join->pairs) {
      const std::uint32_t* slot = outer->outerSlot(pair.leftOutput);
      if (pair.keyHolder) {
        *pair.keyHolder = HSqlValue::reference(slot, pair.type);
      } else {
        extra[static_cast<std::size_t>(join->right)].push_back(
            std::make_unique<HComparePredicate>(pair.rightColumn, pair.type, HSqlValue::reference(slot, pair.type)));
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (HPredicate* own = raw[i]->takeFilter()) extra[i].emplace_back(own);
    raw[i]->setFilter(combine(extra[i]));
  }
  return root.release();
}

// Describes the rows the projection hands over: grouped items first, then aggregate inputs. With
// one of each, the key has position 1, counted from 1, and the input has inputPosition 1, counted
// from 0. This overwrites the inputPosition that pointed into the source row, so the projection's
// outputs are made before the call.
void setupGrouping(HStatementDescription& description, HGroupingSource*& grouping, HRowSource* child) {
  std::vector<HColumnDesc> keys;
  std::vector<int> keyOutputs;
  std::vector<std::int32_t> types;
  for (HQueryColumn* item : description.selectItems) {
    if (!item->grouped) continue;
    HColumnDesc key;
    key.name = HString(item->name.c_str());
    key.type = item->type;
    key.position = static_cast<std::int32_t>(keys.size()) + 1;
    keys.push_back(key);
    keyOutputs.push_back(item->outputPosition);
    types.push_back(item->type);
  }
  for (HQueryColumn* input : description.aggregateColumns) {
    input->inputPosition = static_cast<int>(types.size());
    types.push_back(input->type);
  }
  grouping = new HGroupingSource(child, std::move(keys), std::move(keyOutputs), std::move(types));
  for (std::size_t j = 0; j < description.aggregateItems.size(); ++j) {
    description.aggregateItems[j]->inputPosition = static_cast<int>(j);
    grouping->addAggregate(description.aggregateItems[j]->makeOutput());
  }
  for (HQueryColumn* item : description.selectItems)
    if (item->aggregated) grouping->addItem(item->makePostAggregate());
}

// Sort columns that are not selected follow the select items, in the order the projection adds
// them. With two select items the first extra one makes types three long and gets position 3; a
// selected column at output 0 gets position 1.
HSortSource* setupSorting(HStatementDescription& description, HRowSource* child) {
  std::vector<std::int32_t> types(description.selectItems.size(), kNoValueType);
  for (HQueryColumn* item : description.selectItems)
    if (item->outputPosition >= 0 && static_cast<std::size_t>(item->outputPosition) < types.size())
      types[static_cast<std::size_t>(item->outputPosition)] = item->type;
  std::vector<HColumnDesc> keys;
  for (HQueryColumn* item : description.sortItems) {
    HColumnDesc key;
    key.name = HString(item->name.c_str());
    key.type = item->type;
    if (item->outputPosition < 0) {
      types.push_back(item->type);
      key.position = static_cast<std::int32_t>(types.size());
    } else {
      key.position = item->outputPosition + 1;
    }
    keys.push_back(key);
  }
  auto* sort =
      new HSortSource(child, std::move(keys), std::move(types), static_cast<int>(description.selectItems.size()));
  sort->lock = description.forUpdate;
  return sort;
}

}  // namespace

HTableSource* chooseAccessPath(HSqlContext& session, HStatementDescription& description, HQueryTable& table) {
  HRelationManager* db = session.relationManager();
  const std::uint32_t relation = db ? db->relationOf(table.catalogRow) : 0;
  if (relation == 0) return nullptr;
  const std::vector<std::int32_t> codes = table.outputCodes();

  const HColumnFilter* rowIdKey = nullptr;
  std::unique_ptr<HPredicate> key;
  // The first ROWID condition that can be a key leads to the lookup; a second one, or one that
  // cannot be a key, refuses the statement.
  for (const auto& filter : table.filters) {
    if (filter->type != kTypeRowId) continue;
    if (!rowIdKey) {
      key.reset(filter->makeKey());
      if (key) {
        rowIdKey = filter.get();
        continue;
      }
    }
    // A row test reads stored row words; a row's ROWID is none of them.
    session.say("Unsupported option\n", "Неподдерживаемая опция\n");
    return nullptr;
  }
  if (rowIdKey) {
    PredicateList rest;
    for (const auto& filter : table.filters)
      if (filter.get() != rowIdKey) rest.emplace_back(filter->makePredicate());
    auto* lookup =
        new HRowIdLookup(table.catalogRow, relation, codes, static_cast<HComparePredicate*>(key.get())->operand());
    lookup->setFilter(combine(rest));
    return lookup;
  }
  // indexPath makes its own keys and predicates, so after a null the filters are turned into row
  // tests anew and none is lost.
  if (HTableSource* scan = indexPath(*db, description, table, codes)) return scan;
  PredicateList all;
  for (const auto& filter : table.filters) all.emplace_back(filter->makePredicate());
  auto* scan = new HTableScan(table.catalogRow, relation, codes);
  scan->setFilter(combine(all));
  return scan;
}

int checkSelectRules(HSqlContext& session, const HStatementDescription& description) {
  int ok = 1;
  if (description.forUpdate && description.hasAggregates) {
    session.say("SELECT with FOR UPDATE clause can't have aggregates\n",
                "SELECT с опцией FOR UPDATE не может иметь аггрегирующих столбцов\n");
    ok = 0;
  }
  if (description.forUpdate && (description.sources.size() != 1 || description.tables.size() != 1)) {
    session.say("SELECT with FOR UPDATE clause can't have %d tables\n",
                "SELECT с опцией FOR UPDATE не может иметь %d таблиц\n", static_cast<int>(description.sources.size()));
    ok = 0;
  }
  if (!ok) return 0;
  for (const HQueryColumn* item : description.selectItems) {
    if (item->outputPosition < 0) continue;
    // With aggregates, an output item has to be aggregated or grouped; without them it may be
    // neither. `SELECT a, b, SUM(c)` grouped by a fails at b.
    const bool breach =
        description.hasAggregates ? (!item->aggregated && !item->grouped) : (item->aggregated || item->grouped);
    if (breach) {
      session.say("Not all columns are listed in GROUP BY clause\n", "Не все столбцы перечислены в выражении GROUP BY");
      return 0;
    }
  }
  return 1;
}

HQueryPlan* buildQueryPipeline(HSqlContext& session, HStatementDescription& description, const HBindList* binds) {
  if (description.sources.empty()) return nullptr;
  std::unique_ptr<HRowSource> root;
  if (description.sources.size() == 1) {
    HTableSource* source = description.sources[0]->makeRowSource(session, description);
    if (!source) return nullptr;
    // The row number and element go behind the table's own columns, so the numbering below is
    // unaffected. Only this branch adds them, which is why FOR UPDATE has to be limited to one
    // source.
    if (description.forUpdate) {
      source->addColumn(kRowNumberCode);
      source->addColumn(kRowElementCode);
      source->lock = 1;
    }
    root.reset(source);
  } else {
    root.reset(buildJoin(session, description));
    if (!root) return nullptr;
  }

  HProjection* lockingProjection = nullptr;
  if (!description.rawRows) {
    // Numbers run on across the sources in join order: with two and three columns they are 0, 1
    // and 2 to 4.
    int next = 0;
    for (HQueryTable* source : description.sources)
      for (auto& item : source->columns) item->inputPosition = next++;
    auto* projection = new HProjection(root.release());
    root.reset(projection);
    if (description.forUpdate && !description.tables.empty()) {
      projection->setLockTable(description.tables[0]->catalogRow);
      lockingProjection = projection;
    }
    // The later stages count on this order: plain select items, aggregate inputs, sort-only
    // columns.
    for (HQueryColumn* item : description.selectItems)
      if (!item->aggregated) projection->addItem(item->makeOutput());
    for (HQueryColumn* input : description.aggregateColumns) projection->addItem(input->makeOutput());
    for (HQueryColumn* item : description.sortItems)
      if (item->outputPosition < 0) projection->addItem(item->makeOutput());
    if (description.hasAggregates) {
      HGroupingSource* grouping = nullptr;
      setupGrouping(description, grouping, root.release());
      root.reset(grouping);
    }
  }
  if (!description.sortItems.empty()) root.reset(setupSorting(description, root.release()));

  auto* plan = new HQueryPlan(root.release(), description.forUpdate);
  plan->lockingProjection = lockingProjection;
  if (binds) collectParameters(description, plan->parameters, plan->rawParameters, binds);
  return plan;
}

void collectParameters(const HStatementDescription& description, HParameterList& parameters,
                       std::vector<HRawBytes>& rawValues, const HBindList* binds) {
  parameters.clear();
  const std::size_t count = description.parameterTypes.size();
  // Sized once: the list points into it.
  rawValues.assign(count, HRawBytes());
  for (std::size_t i = 0; i < count; ++i) {
    const HBindSlot* slot = binds ? binds->slot(static_cast<int>(i)) : nullptr;
    const void* entry = nullptr;
    if (slot) {
      // What an entry points at depends on the type: VARCHAR at the slot's pointer itself, RAW at
      // a bytes-and-count record in rawValues, BLOB and TEXT at the long buffer whose number the
      // slot holds, the rest at the data. The binds and rawValues have to outlive the list's use.
      switch (slot->type) {
        case kTypeVarchar: entry = &slot->data; break;
        case kTypeRaw:
          rawValues[i].bytes = static_cast<const std::uint8_t*>(slot->data);
          rawValues[i].count = slot->capacity;
          entry = &rawValues[i];
          break;
        case kTypeBlob:
        case kTypeText:
          entry = slot->data ? binds->longBuffer(*static_cast<const std::int32_t*>(slot->data)) : nullptr;
          break;
        default: entry = slot->data; break;
      }
    }
    parameters.push_back(entry);
  }
}

// The locker keeps references to db and session, so both have to live as long as the plan may
// fetch. Plans without a locking projection are left alone.
void lockRowsForSession(HQueryPlan& plan, HRelationManager& db, HSessionRecord& session) {
  if (!plan.lockingProjection) return;
  plan.lockingProjection->setRowLocker([&db, &session](std::uint32_t table, std::int32_t row, std::uint32_t element) {
    return lockRow(db, session, table, row, element);
  });
}
