# Shared start of the command-line tests, sourced with the program (cli) and
# the data folder (data) as arguments: a temporary folder (tmp) removed at
# exit, and check, which records a failure in fail.
cli=$1
data=$2
fail=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The human messages checked are the English ones; machine-read output is the
# same in every language.
export LANGUAGE=en

check() { # name expected actual
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1"; echo "  expected: $2"; echo "  actual:   $3"; fail=1
  else
    echo "ok: $1"
  fi
}
# Standard input's lines joined by "|".
lines() { paste -sd'|'; }
