# Read by cpack before it installs into its staging folder: the install rules
# see the mark and leave the list that make uninstall reads as it was.
set(ENV{RPT1_PACKAGING} 1)
