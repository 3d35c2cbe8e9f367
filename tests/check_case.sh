# Sourced by the tests of the source checks (check_*_test.sh): runs a check on
# a small tree and holds its outcome to what the case expects, setting
# `failed` when it differs.
failed=0
expect_check() {  # case name, check script, tree, expected complaint ("" for a pass)
  local name=$1 check=$2 tree=$3 expected=$4 out rc
  out=$(bash "$check" "$tree" 2>&1)
  rc=$?
  if [ -z "$expected" ]; then
    [ "$rc" -eq 0 ] || { echo "$name: the check failed: $out"; failed=1; }
  elif [ "$rc" -eq 0 ] || ! grep -qF -- "$expected" <<<"$out"; then
    echo "$name: expected \"$expected\", got (exit $rc): $out"
    failed=1
  fi
}
