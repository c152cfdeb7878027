#!/usr/bin/env python3
"""Writes text/tabula24_spectral.cxf: the 24 reflectance spectra of the
Tabula chart as the program carries them (380-730 nm, 10 nm steps, fractions
of 1). The spectra are our own smooth model of each patch: a base level plus
Gaussian bands, so every patch has a plausible, distinct colour.
Run once from this folder; the output is committed."""

import math

# (base, [(centre nm, width nm, height), ...]) per patch, chart order.
PATCHES = [
    (0.05, [(620, 90, 0.30)]),
    (0.12, [(640, 100, 0.45)]),
    (0.10, [(460, 50, 0.25), (520, 60, 0.05)]),
    (0.05, [(550, 50, 0.12)]),
    (0.12, [(450, 50, 0.35), (680, 60, 0.20)]),
    (0.12, [(500, 60, 0.40)]),
    (0.04, [(640, 60, 0.60)]),
    (0.06, [(450, 40, 0.25)]),
    (0.05, [(660, 60, 0.50), (420, 30, 0.08)]),
    (0.04, [(430, 40, 0.12), (690, 40, 0.25)]),
    (0.05, [(570, 60, 0.45)]),
    (0.05, [(610, 70, 0.65)]),
    (0.04, [(440, 35, 0.25)]),
    (0.05, [(530, 45, 0.28)]),
    (0.04, [(670, 50, 0.45)]),
    (0.05, [(630, 110, 0.80)]),
    (0.06, [(440, 40, 0.35), (680, 50, 0.45)]),
    (0.05, [(480, 50, 0.35)]),
    (0.88, []),
    (0.58, []),
    (0.36, []),
    (0.19, []),
    (0.09, []),
    (0.03, []),
]

# The file's and every object's creation date: the CxF3 core requires both.
CREATED = "2026-12-18T00:00:00"

def spectrum(base, bands):
    values = []
    for i in range(36):
        wl = 380 + 10 * i
        v = base + sum(h * math.exp(-((wl - c) / w) ** 2) for c, w, h in bands)
        values.append(round(min(v, 0.98), 4))
    return values

def main():
    objects = []
    for n, (base, bands) in enumerate(PATCHES, start=1):
        values = " ".join(repr(v) for v in spectrum(base, bands))
        row, column = (n - 1) // 6, (n - 1) % 6
        objects.append(f"""      <cc:Object ObjectType="Measurement" Name="Measurement{n}" Id="c{n}">
        <cc:CreationDate>{CREATED}</cc:CreationDate>
        <cc:ColorValues>
          <cc:ReflectanceSpectrum StartWL="380" ColorSpecification="Measurement_spec">{values}</cc:ReflectanceSpectrum>
        </cc:ColorValues>
        <cc:TagCollection Name="Location">
          <cc:Tag Name="Column" Value="{column}"/>
          <cc:Tag Name="Page" Value="1"/>
          <cc:Tag Name="Row" Value="{row}"/>
          <cc:Tag Name="SampleID" Value="{n}"/>
          <cc:Tag Name="SampleName" Value=""/>
        </cc:TagCollection>
      </cc:Object>
""")
    text = f"""<?xml version="1.0" encoding="UTF-8"?>
<cc:CxF xmlns:cc="http://colorexchangeformat.com/CxF3-core">
  <cc:FileInformation>
    <cc:Creator>Korvel - Vantor</cc:Creator>
    <cc:CreationDate>{CREATED}</cc:CreationDate>
    <cc:Description>Tabula 24 patch chart, spectral</cc:Description>
  </cc:FileInformation>
  <cc:Resources>
    <cc:ObjectCollection>
{"".join(objects)}    </cc:ObjectCollection>
    <cc:ColorSpecificationCollection>
      <cc:ColorSpecification Id="Measurement_spec">
        <cc:MeasurementSpec>
          <cc:MeasurementType>Spectrum_Reflectance</cc:MeasurementType>
          <cc:GeometryChoice>
            <cc:SingleAngle>
              <cc:SingleAngleConfiguration>Uniplanar</cc:SingleAngleConfiguration>
              <cc:IlluminationAngle>0</cc:IlluminationAngle>
              <cc:MeasurementAngle>45</cc:MeasurementAngle>
            </cc:SingleAngle>
          </cc:GeometryChoice>
          <cc:WavelengthRange StartWL="380" Increment="10"/>
        </cc:MeasurementSpec>
      </cc:ColorSpecification>
    </cc:ColorSpecificationCollection>
  </cc:Resources>
</cc:CxF>
"""
    with open("../text/tabula24_spectral.cxf", "w", encoding="utf-8") as out:
        out.write(text)

if __name__ == "__main__":
    main()
