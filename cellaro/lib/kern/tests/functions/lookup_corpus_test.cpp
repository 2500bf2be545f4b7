// The corpus workbooks of the lookup and reference functions, recomputed.
#include "fn_corpus.h"

namespace cellaro::kern::testing {
TEST(LookupCorpus, AgreesWithCachedValues) {
  check_corpus("lookup_corpus.tsv", "lookup_corpus_known.tsv", 782);
}
}  // namespace cellaro::kern::testing
