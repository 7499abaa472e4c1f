# The package check asks dpkg once for all packages and names exactly those not installed.
# Usage: deps-query.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
# A dpkg-query that knows two installed packages and one removed, and counts its calls; an id
# that is not root, so nothing is installed.
cat >"$fake/dpkg-query" <<'FAKE'
#!/bin/sh
echo call >>"$(dirname "$0")/calls"
for pkg in "$@"; do
    case $pkg in
        alpha | gamma) printf '%s install ok installed\n' "$pkg" ;;
        beta) printf '%s deinstall ok config-files\n' "$pkg" ;;
        -*) ;;
        *) echo "dpkg-query: no packages found matching $pkg" >&2 ;;
    esac
done
FAKE
printf '#!/bin/sh\necho 1000\n' >"$fake/id"
chmod +x "$fake/dpkg-query" "$fake/id"
cd "$source_dir"
said=$(PATH="$fake:$PATH" bash -c '. scripts/deps.sh; qv_need_packages alpha beta gamma delta' 2>&1) &&
    { echo "FAIL: missing packages were not reported"; exit 1; }
calls=$(wc -l <"$fake/calls")
[ "$calls" -eq 1 ] || { echo "FAIL: dpkg-query was called $calls times"; exit 1; }
grep -qx 'Some Debian packages are missing: beta delta' <<<"$said" ||
    { echo "FAIL: said: $said"; exit 1; }
rm "$fake/calls"
PATH="$fake:$PATH" bash -c '. scripts/deps.sh; qv_need_packages alpha gamma' ||
    { echo "FAIL: installed packages were reported missing"; exit 1; }
echo "deps-query: ok"
