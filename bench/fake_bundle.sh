# Sourced by the benchmarks that run the real Corvane against fake tools.
# lay_out_bundle DIR EXE: DIR/Corvane.app with EXE as its program and the built pictures in its Resources
# folder, whose path it prints.
lay_out_bundle() {
  local dir=$1 exe=$2 built=build/Corvane.app/Contents
  local res=$dir/Corvane.app/Contents/Resources
  mkdir -p "$dir/Corvane.app/Contents/MacOS" "$res"
  cp "$exe" "$dir/Corvane.app/Contents/MacOS/Corvane"
  for p in RadeonLogo logo_geforce.jpg Soll_Result PCIeBandwidth pciegen3vsgen4; do
    cp "$built/Resources/$p" "$res/"
  done
  printf '%s\n' "$res"
}
